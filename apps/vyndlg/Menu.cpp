// vyndlg with no arguments: a menu of every dialog, each run on sample data.
#include <cstdio>

#include "Gallery.h"
#include "VynDlgControl.h"
#include "VynDlgLists.h"
#include "VynDlgWindow.h"

namespace {

std::string menuLine(const GalleryEntry& entry) {
    char line[160];
    std::snprintf(line, sizeof line, "%-14s %s", entry.name, entry.summary);
    return line;
}

// What a dialog run from the menu ended with, for the message box that follows.
std::string told(const Outcome& outcome) {
    if (!outcome.error.empty()) return outcome.error;
    std::string text = outcome.output.empty() ? std::string("Closed") : outcome.output;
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
    for (const GalleryEntry& entry : GalleryEntries())
        list->SetLine(menuLine(entry).c_str(), -1, 0);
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
        return {exitOK, text, ""};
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
