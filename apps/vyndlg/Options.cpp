// vyndlg options: one page of an options dialog in the standard frame, printing
// the options chosen.
#include <cstdio>

#include "Gallery.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgLists.h"
#include "VynDlgToolsOptionsFrame.h"
#include "VynDlgWindow.h"

namespace {

const char* const themes[] = {"Light", "Dark", "High contrast"};

// Hands the widget back so that making it, placing it and keeping its pointer fit in one
// expression. A null title sets none, as for the spinner and the combo, which have a label beside
// them.
template <class Widget> Widget* placed(Widget* widget, int row, int column, const char* title) {
    widget->SetGridConstraints(row, column, 1, 1, 0);
    if (title) widget->SetTitle(title);
    return widget;
}

// The page's own widgets, in the frame's options area; each label made before the
// widget it names.
struct EditorOptions {
    // The widgets are children of `area` and the struct never deletes them, so its pointers are
    // good only as long as the dialog that holds the area.
    explicit EditorOptions(VynDlgFrame* area) {
        lineNumbers = placed(new VynDlgCheckButton(area, "lineNumbers", 0), 0, 0, "Show line numbers");
        wrap = placed(new VynDlgCheckButton(area, "wrap", 0), 1, 0, "Wrap long lines");
        placed(new VynDlgLabel(area, "tabLabel", 0), 2, 0, "Tab width:");
        tabWidth = placed(new VynDlgSpinner(area, "tabWidth", 0), 2, 1, nullptr);
        placed(new VynDlgLabel(area, "themeLabel", 0), 3, 0, "Theme:");
        theme = placed(new VynDlgCombo(area, "theme", 0), 3, 1, nullptr);
        lineNumbers->SetState(VynDlgStateOn, 0);
        tabWidth->SetRange(1, 16);
        tabWidth->SetCurrentValue(4, 0);
        // Lines are appended in the order of `themes`, which lets Text() turn the selected index
        // back into a name: 0, selected below, gives "Light".
        for (const char* name : themes)
            theme->SetLine(name, -1);
        theme->SetSelect(0, 0);
    }

    std::string Text() const {
        const auto state = [](const VynDlgCheckButton* check) {
            return check->GetState() == VynDlgStateOn ? "on" : "off";
        };
        char text[200];
        // The spinner's value is a floating-point number, printed without decimals: the initial 4
        // gives "tab width: 4". Output past the 200 bytes of the buffer would be cut.
        std::snprintf(text, sizeof text, "line numbers: %s\nwrap: %s\ntab width: %.0f\ntheme: %s\n",
                      state(lineNumbers), state(wrap), tabWidth->GetCurrentValue(),
                      themes[theme->GetSelect()]);
        return text;
    }

    VynDlgCheckButton* lineNumbers = nullptr;
    VynDlgCheckButton* wrap = nullptr;
    VynDlgSpinner* tabWidth = nullptr;
    VynDlgCombo* theme = nullptr;
};

// The frame's header names the page.
void nameThePage(VynDlgToolsOptionsFrame& page) {
    // When no label is found at this path, the header is left as it is.
    if (auto* header = VynDlgFind<VynDlgLabel>(&page, "HeaderFrame/Global")) header->SetTitle("Editor");
}

Outcome runOptions(Gallery& gallery, const std::vector<std::string>&) {
    VynDlgDialog dialog(&gallery.Application(), "options", VynDlgDialogOKCancel);
    dialog.SetTitle("Options");
    auto* page = new VynDlgToolsOptionsFrame(&dialog, "editorPage", "I_Options", 0);
    page->SetGridConstraints(0, 0, 1, 1, 0);
    nameThePage(*page);
    // Made before the display, so that the page has its widgets when shown, and read after it,
    // while `dialog` still exists.
    const EditorOptions options(page->GetOptionsFrame());
    const int result = dialog.DisplayBlocked();
    // Tested before the result: without a terminal nobody pressed a button, so the outcome is the
    // drawing with exitPrinted, not a cancel.
    if (!gallery.Interactive()) return Drawn(gallery.Printed());
    return result == VynDlgResultOK ? Outcome{exitOK, options.Text(), ""} : Cancelled();
}

} // namespace

const GalleryEntry& OptionsEntry() {
    static const GalleryEntry entry{.name = "options",
                                    .arguments = "",
                                    .summary = "an options page in the standard frame; prints the options",
                                    .run = runOptions};
    return entry;
}
