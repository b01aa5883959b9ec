/*
 * Puts messages and OK/Cancel questions to the user through the front end, and holds the stock
 * outcomes and the table of entries that the menu runs and draws. Tell prints a plain line when
 * nobody can answer, whereas Ask goes through Show in either case and counts only a result of 1 as
 * yes. RenderEntry gives back text alone, so an entry's exit code and error are dropped there.
 */
#include "Gallery.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "VynDlgWindow.h"

void Gallery::Tell(const std::string& title, const std::string& message) {
    if (!Interactive()) {
        std::printf("%s: %s\n", title.c_str(), message.c_str());
        return;
    }
    VynDlgFrontEnd::Tell(VynUnicodeString(title.c_str()).View(), VynUnicodeString(message.c_str()).View());
}

// The question is the window's message, as a message box's, so that the front end
// wraps it to the room it has.
bool Gallery::Ask(const std::string& title, const std::string& question) {
    VynDlgDialog dialog(&_application, "question", 0);
    dialog.SetTitle(title.c_str());
    dialog.SetVisibility(VynDlgShow);
    VynDlgRun how;
    how.okCancel = true;
    how.message = {std::u16string(VynUnicodeString(question.c_str()).View())};
    return Show(dialog, how) == 1;
}

std::string RenderEntry(Gallery& gallery, const GalleryEntry& entry) {
    return entry.render ? entry.render(gallery) : entry.run(gallery, entry.sample).output;
}

Outcome Cancelled() { return {exitCancel, "", ""}; }
Outcome Drawn(std::string drawing) { return {exitPrinted, std::move(drawing), ""}; }

const std::vector<GalleryEntry>& GalleryEntries() {
    // The menu uses the number of the selected line as an index into this table, so its lines must
    // be filled in this same order.
    static const std::vector<GalleryEntry> entries = {FindReplaceEntry(), CalendarEntry(), FolderEntry(),
                                                      PathEditorEntry(),  LoginEntry(),    OptionsEntry(),
                                                      OpenEntry()};
    return entries;
}
