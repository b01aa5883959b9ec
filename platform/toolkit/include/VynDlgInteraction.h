#pragma once
#include <string>
#include <vector>

#include "VynDlgLayout.h"

// What a front end needs beyond drawing to let a person work a laid-out window:
// where the focus goes, the letter that Alt takes to each widget, what a button
// shows as its face and which keys to name in a hint line. Every front end asks
// here, so that the terminal and the desktop behave alike.

// A letter that Alt takes to a widget, and where it stands in the widget's face.
struct VynDlgMnemonic {
    char16_t letter = 0; // lower case; 0 for none
    int index = -1;
};

// A widget of a laid-out window that a person can work.
struct VynDlgInteractive {
    VynDialog* widget = nullptr;
    // The widget whose face names it: itself for buttons, checks and radios, else
    // the titled label before it; null when nothing names it.
    VynDialog* label = nullptr;
    char16_t mnemonic = 0;  // its letter, lower case; 0 for none
    int mnemonicIndex = -1; // where that letter stands in VynDlgFaceText(*label)
};

// The widgets of `window` that take the focus (buttons, checks, radios, editors,
// combos, spinners, lists, trees, tab containers) shown in `layout` (of a tab
// container, its selected page only), in reading order: rows from the top, then
// from the left. Each gets a letter of its own in the window: its label's first
// letter that no widget before it took, else none. The widgets outside tab pages
// choose first, and a face that stands on several pages (each page's Cancel) has
// the same letter on all of them, so that letters do not move when the page
// changes. Insensitive widgets keep their letter, so that letters do not move
// while buttons come and go; they do nothing while insensitive (IsUsable).
std::vector<VynDlgInteractive> VynDlgInteractives(VynDialog& window, const VynDlgLayout& layout);

// The letters of the buttons a front end adds below a window (its OK and Cancel),
// after those of the window's `items`: each the first letter of its face that no
// item and no face before it took; none when all are taken.
std::vector<VynDlgMnemonic> VynDlgAddedMnemonics(const std::vector<VynDlgInteractive>& items,
                                                 const std::vector<std::u16string>& faces);

// Where Tab goes: the usable ones of the same widgets, a set of radio buttons (those
// of one parent) being a single stop, its checked radio (else its first).
std::vector<VynDlgInteractive> VynDlgFocusOrder(VynDialog& window, const VynDlgLayout& layout);

// The text a widget shows: its title, or when it has none its short help (a button
// that carries only an icon: "Add a directory"). An icon's name is never shown.
std::u16string VynDlgFaceText(const VynDialog& widget);

// A radio of a grid: its set (the radios of its parent) sits on more than one row
// and more than one column of the parent's grid, as the days of a month do.
bool VynDlgIsGridRadio(const VynDialog& widget);

// The push button that pages a grid of radios in `direction` (-1 back, +1 forward):
// the window's usable "Previous" or "Next" button; null when it has none.
VynDialog* VynDlgGridStep(VynDialog& window, int direction);

// A key and what it does, for a window's hint line: {"Tab", "next"}.
struct VynDlgKeyHint {
    std::u16string key, action;
};
// The keys that work `window`, as its widgets ask for them: moving the focus, the
// widgets' own keys (toggling, moving in lists, trees and grids, paging), then
// confirming, cancelling and help.
std::vector<VynDlgKeyHint> VynDlgKeyHints(VynDialog& window, const VynDlgLayout& layout);
