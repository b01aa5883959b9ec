#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "VynCommand.h"
#include "VynDlgInteraction.h"
#include "VynTerminalEditing.h"
#include "VynTerminalFrame.h"
#include "VynTerminalSession.h"

class VynDialog;
class VynDlgWindow;

// What the focus can be on: a widget, or a button the front end added.
struct VynTerminalFocusable {
    VynDialog* widget = nullptr;
    int added = -1; // index of the added button when there is no widget
    bool operator==(const VynTerminalFocusable& other) const {
        return widget == other.widget && added == other.added;
    }
};

// The first line shown of a box of lines, and the first column.
struct VynTerminalScroll {
    int top = 0, left = 0;
};

// A window being worked, with what the front end keeps about it.
struct VynTerminalSession::Layer {
    Layer(VynDlgWindow& shown, const VynDlgRun& run) : window(shown), how(run), watch(&shown) {}

    VynDlgWindow& window;
    VynDlgRun how;
    VynCommandWatch watch;
    std::optional<VynTerminalFrame> frame; // as last drawn
    int x = 0, y = 0;                      // where it was drawn
    VynTerminalFocusable focus;
    std::map<const VynDialog*, VynTerminalCaret> carets;
    std::map<const VynDialog*, VynTerminalScroll> scrolls;
    VynDlgTypedRun typed;      // a name in a tree, a spinner's digits
    std::optional<int> result; // set when the run ends
};

// Where Tab goes: the window's focus order (VynDlgFocusOrder), then the added buttons.
std::vector<VynTerminalFocusable> VynTerminalFocusables(const VynTerminalSession::Layer& layer);

// Moves the focus to `item`. A one-line field that gets it has its text selected,
// so that typing replaces it.
void VynTerminalFocus(VynTerminalSession::Layer& layer, const VynTerminalFocusable& item);

// The widgets of the window with the letters Alt takes to them (VynDlgInteractives).
std::vector<VynDlgInteractive> VynTerminalInteractives(const VynTerminalSession::Layer& layer);

// The editor's caret as the front end keeps it, brought in step with the editor's
// selection when the program changed that.
VynTerminalCaret& VynTerminalCaretOf(VynTerminalSession::Layer& layer, const VynDialog& editor);

// What a key does in the layer: to the owner's handler first, then to the focus
// and the window, as user actions.
void VynTerminalHandleKey(VynTerminalSession::Layer& layer, const VynTerminalKey& key);

// What a click, a release or the wheel does where the mouse is in the layer: a
// click focuses what it hits and presses, toggles, checks or picks it, or places
// the caret (a release elsewhere in the editor selects up to there); the wheel
// moves in what it is over as the arrows do.
void VynTerminalHandleMouse(VynTerminalSession::Layer& layer, const VynTerminalKey& key);

// Draws the layer at its place; the top one shows its focus and the caret.
void VynTerminalPaint(VynTerminalScreen& screen, VynTerminalSession::Layer& layer, bool top);
