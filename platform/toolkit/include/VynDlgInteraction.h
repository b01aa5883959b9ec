#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "VynDlgFrontEnd.h"
#include "VynDlgLayout.h"

class VynDlgWindow;
struct VynDlgTreeRow;

/// @file
/// What a front end needs beyond drawing to let a person work a laid-out window:
/// where the focus goes, the letter that Alt takes to each widget, what a button
/// shows as its face, which keys to name in a hint line, and the rules of a run
/// (where the focus starts, when the run is over, cancelling, OK, Alt and a
/// letter). Every front end asks here, so that the terminal and the desktop behave
/// alike.

/// A letter that Alt takes to a widget, and where it stands in the widget's face.
struct VynDlgMnemonic {
    char16_t letter = 0; ///< lower case; 0 for none
    int index = -1;      ///< the UTF-16 unit of the face that shows it (underlined); -1 for none
};

/// A widget of a laid-out window that a person can work.
struct VynDlgInteractive {
    VynDialog* widget = nullptr; ///< the widget that takes the focus
    /// The widget whose face names it: itself for buttons, checks and radios, else
    /// the titled label before it; null when nothing names it.
    VynDialog* label = nullptr;
    char16_t mnemonic = 0;  ///< its letter, lower case; 0 for none
    int mnemonicIndex = -1; ///< where that letter stands in VynDlgFaceText(*label); -1 for none
};

/// The widgets of `window` that take the focus (buttons, checks, radios, editors,
/// combos, spinners, lists, trees, tab containers) shown in `layout` (of a tab
/// container, its selected page only), in reading order: rows from the top, then
/// from the left. Each gets a letter of its own in the window: its label's first
/// letter that no widget before it took, else one of its letters that such a widget
/// gives up for another of its own, else none. The widgets outside tab pages
/// choose first, and a face that stands on several pages (each page's Cancel) has
/// the same letter on all of them, so that letters do not move when the page
/// changes. Insensitive widgets keep their letter, so that letters do not move
/// while buttons come and go; they do nothing while insensitive (IsUsable).
std::vector<VynDlgInteractive> VynDlgInteractives(VynDialog& window, const VynDlgLayout& layout);

/// The letters of the buttons a front end adds below a window (its OK and Cancel),
/// after those of the window's `items`: each the first letter of its face that no
/// item and no face before it took; none when all are taken.
std::vector<VynDlgMnemonic> VynDlgAddedMnemonics(const std::vector<VynDlgInteractive>& items,
                                                 const std::vector<std::u16string>& faces);

/// Where Tab goes: the usable ones of the same widgets, a set of radio buttons (those
/// of one parent) being a single stop, its checked radio (else its first).
std::vector<VynDlgInteractive> VynDlgFocusOrder(VynDialog& window, const VynDlgLayout& layout);

/// The push button that pages a grid of radios in `direction` (-1 back, +1 forward):
/// the window's usable "Previous" or "Next" button; null when it has none.
VynDialog* VynDlgGridStep(VynDialog& window, int direction);

/// The keys that work `window` run as `how` says, as its widgets ask for them:
/// moving the focus, the widgets' own keys (toggling, moving in lists, trees and
/// grids, paging), Enter (named after what it does: the face of the window's default
/// button, else the added OK, else in a window whose fields act on Enter the face of
/// its first button), cancelling, Alt and a letter, then the keys of the window's
/// owner (`how.keys`), and help last.
std::vector<VynDlgKeyHint> VynDlgKeyHints(VynDialog& window, const VynDlgLayout& layout,
                                          const VynDlgRun& how);
/// The hints in a line of `width` columns at most, two blanks apart: the last one
/// (help, which tells every key) always, the others in order while they fit beside it.
std::u16string VynDlgHintLine(const std::vector<VynDlgKeyHint>& hints, int width);

/// The widget the focus starts on: the one that asked for it, else the first field
/// the user can type in, else the checked radio of a set; null when there is none
/// of them (the front end then starts on its first stop).
VynDialog* VynDlgFirstFocus(VynDialog& window, const VynDlgLayout& layout);

/// The run of `window` is over: it was closed or hidden. (A front end also ends it
/// when the window is destroyed, or a button it added answered.)
bool VynDlgRunEnded(const VynDlgWindow& window);

/// Escape, and the close box, where the window's owner did not take them: the
/// window's own Cancel when it has one, else its close box; the run ends cancelled.
void VynDlgCancel(VynDlgWindow& window);

/// OK chosen (an added OK, or Enter where there is no default button): the result
/// the run ends with; none while the window's OK sensitivity is off, or when the
/// run's `onOK` keeps it going.
std::optional<int> VynDlgAccept(VynDlgWindow& window, const VynDlgRun& how);

/// Alt and a letter: the usable widget that has that letter (lower case); null
/// when none has. Once the front end gave it the focus, VynDlgActOnLetter presses
/// it, toggles it or checks it (a button, a check, a radio); other widgets only
/// take the focus.
VynDialog* VynDlgWidgetOfLetter(VynDialog& window, const VynDlgLayout& layout, char16_t letter);
/// What Alt and its letter do to `widget` once it has the focus: a push button is
/// pressed, a check toggled, a radio checked, through the user-action layer; any
/// other widget is left as it is.
void VynDlgActOnLetter(VynDialog& widget);

/// Characters typed in a quick run: the start of a name in a tree, the digits of a
/// spinner's value. A pause of more than a second between two starts a new run.
class VynDlgTypedRun {
public:
    using Clock = std::chrono::steady_clock; ///< the clock that times the pauses
    /// The run with `typed` added, typed at `now`.
    const std::u16string& Add(char16_t typed, Clock::time_point now = Clock::now());

private:
    std::u16string _text;
    Clock::time_point _at;
};

/// A key that opens, closes or moves from the selected row of a tree as a native
/// tree takes it: Space opens or closes the row, '+' opens it and '-' closes it
/// (as a press on its button); Right opens a closed row, else selects its first
/// child; Left closes an open row, else selects its parent. False for any other
/// key, and where no row is selected.
bool VynDlgTreeKey(VynDialog& tree, const VynDlgKey& key);

/// The row of a tree that typing `typed` (the first letters of a name, in any case)
/// selects: the first of `rows` after the selected one whose text starts with them,
/// going round from the top; a run of more than one letter may still name the
/// selected row itself. -1 when no row starts with them.
int VynDlgTypeAheadRow(const std::vector<VynDlgTreeRow>& rows, std::u16string_view typed);
