// vyndlg with no arguments: a menu of every dialog, each run on sample data.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Gallery.h"
#include "VynDlgControl.h"
#include "VynDlgLists.h"
#include "VynDlgWindow.h"

namespace {

// The window's and the list's borders and margins, the selection mark and the
// blank after the longest line.
constexpr int menuChrome = 9;

// The entry's line, cut with an ellipsis to leave the menu `columns` wide at most
// (no limit when 0): the default terminal, 80 columns, shows the whole menu.
std::string menuLine(const GalleryEntry& entry, int columns) {
    char line[160];
    std::snprintf(line, sizeof line, "%-14s %s", entry.name, entry.summary);
    const std::size_t room = static_cast<std::size_t>(std::max(columns - menuChrome, 16));
    if (columns <= 0 || std::strlen(line) <= room) return line;
    return std::string(line, room - 1) + "\u2026";
}

// What a dialog run from the menu ended with, for the message box that follows.
std::string told(const Outcome& outcome) {
    if (!outcome.error.empty()) return outcome.error;
    const char* ended = outcome.code == exitCancel ? "Cancelled" : "Closed";
    std::string text = outcome.output.empty() ? std::string(ended) : outcome.output;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace

Outcome RunMenu(Gallery& gallery) {
    VynDlgDialog menu(&gallery.Application(), "menu", 0);
    menu.SetTitle("VynDlgStandard gallery");
    auto* list = new VynDlgSelectorList(&menu, "dialogs", 0);
    list->SetGridConstraints(0, 0, 1, 1, 0);
    const int columns = gallery.Interactive() ? gallery.Columns() : 0;
    for (const GalleryEntry& entry : GalleryEntries())
        list->SetLine(menuLine(entry, columns).c_str(), -1, 0);
    int first = 0;
    list->SetSelect(&first, 1, 0);
    auto* hint = new VynDlgLabel(&menu, "hint", 0);
    hint->SetTitle("Enter opens the selected dialog, Escape quits");
    hint->SetGridConstraints(1, 0, 1, 1, 0);
    menu.SetVisibility(VynDlgShow);
    if (!gallery.Interactive()) {
        std::string text = gallery.Drawing(menu, {}) + "\n";
        for (const GalleryEntry& entry : GalleryEntries())
            text.append("\n").append(entry.name).append(":\n").append(RenderEntry(gallery, entry));
        return Drawn(text);
    }
    VynDlgRun how;
    how.onKey = [&](const VynDlgKey& key, VynDialog* focused) {
        int line = -1;
        if (key.code != VynDlgKey::Enter || focused != list || list->GetSelect(&line, 1) != 1) return false;
        const GalleryEntry& entry = GalleryEntries()[static_cast<std::size_t>(line)];
        gallery.Tell(entry.name, told(entry.run(gallery, entry.sample)));
        return true;
    };
    gallery.Show(menu, how);
    return {exitOK, "", ""};
}
