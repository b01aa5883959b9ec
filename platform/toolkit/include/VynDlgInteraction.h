#pragma once
#include <string>
#include <vector>

#include "VynDlgLayout.h"

// What a front end needs beyond drawing to let a person work a laid-out window:
// where the focus goes, the letter that Alt takes to each widget, what a button
// shows as its face and which keys to name in a hint line. Every front end asks
// here, so that the terminal and the desktop behave alike.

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
// combos, spinners, lists, trees, tab containers) placed in `layout`, visible and
// usable (of a tab container, its selected page only), in reading order: rows from
// the top, then from the left. Each gets a letter of its own in the window: its
// label's first letter that no widget before it took, else none.
std::vector<VynDlgInteractive> VynDlgInteractives(VynDialog& window, const VynDlgLayout& layout);

// Where Tab goes: the same widgets, but a set of radio buttons (those of one
// parent) is a single stop, its checked radio (else its first).
std::vector<VynDlgInteractive> VynDlgFocusOrder(VynDialog& window, const VynDlgLayout& layout);

// The text a widget shows: its title, or for a button or check that carries only
// an icon its short help ("Add a directory"). An icon's name is never shown.
std::u16string VynDlgFaceText(const VynDialog& widget);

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
