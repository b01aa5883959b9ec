#include "Gallery.h"

#include <cstdio>

#include "VynDlgWindow.h"

Gallery::Gallery(bool interactive) : _application("vyndlg") {
    if (interactive)
        _session.emplace();
    else
        _printer.emplace();
}

int Gallery::Show(VynDlgWindow& window, const VynTerminalRun& how) { return _session->Run(window, how); }

void Gallery::Tell(const std::string& title, const std::string& message) {
    if (_session)
        _session->Tell(std::u16string(VynUnicodeString(title.c_str()).View()),
                       std::u16string(VynUnicodeString(message.c_str()).View()));
    else
        std::printf("%s: %s\n", title.c_str(), message.c_str());
}

std::string RenderEntry(Gallery& gallery, const GalleryEntry& entry) {
    return entry.render ? entry.render(gallery) : entry.run(gallery, entry.sample).output;
}

Outcome Cancelled() { return {exitCancel, "Cancelled\n", ""}; }

void Gallery::EndScreen() { _session.reset(); }

const std::vector<GalleryEntry>& GalleryEntries() {
    static const std::vector<GalleryEntry> entries = {FindReplaceEntry(), CalendarEntry(), FolderEntry(),
                                                      PathEditorEntry(),  LoginEntry(),    OptionsEntry(),
                                                      OpenEntry()};
    return entries;
}
