#include "Gallery.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "VynDlgControl.h"
#include "VynDlgWindow.h"

void Gallery::Tell(const std::string& title, const std::string& message) {
    if (!Interactive()) {
        std::printf("%s: %s\n", title.c_str(), message.c_str());
        return;
    }
    VynDlgFrontEnd::Tell(VynUnicodeString(title.c_str()).View(), VynUnicodeString(message.c_str()).View());
}

bool Gallery::Ask(const std::string& title, const std::string& question) {
    VynDlgDialog dialog(&_application, "question", 0);
    dialog.SetTitle(title.c_str());
    (new VynDlgLabel(&dialog, "question", 0))->SetTitle(question.c_str());
    return dialog.DisplayBlocked() == VynDlgResultOK;
}

std::string RenderEntry(Gallery& gallery, const GalleryEntry& entry) {
    return entry.render ? entry.render(gallery) : entry.run(gallery, entry.sample).output;
}

Outcome Cancelled() { return {exitCancel, "", ""}; }
Outcome Drawn(std::string drawing) { return {exitPrinted, std::move(drawing), ""}; }

const std::vector<GalleryEntry>& GalleryEntries() {
    static const std::vector<GalleryEntry> entries = {FindReplaceEntry(), CalendarEntry(), FolderEntry(),
                                                      PathEditorEntry(),  LoginEntry(),    OptionsEntry(),
                                                      OpenEntry()};
    return entries;
}
