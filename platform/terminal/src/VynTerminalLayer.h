#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "VynCommand.h"
#include "VynTerminalEditing.h"
#include "VynTerminalFrame.h"
#include "VynTerminalSession.h"

class VynDialog;
class VynDlgWindow;

// What the focus can be on: a widget, or a button the front end added.
struct VynTerminalFocusable {
    VynDialog* widget = nullptr;
    int added = -1;             // index of the added button when there is no widget
    VynDialog* label = nullptr; // the widget whose title names it (Alt and its first letter)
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
    Layer(VynDlgWindow& shown, const VynTerminalRun& run) : window(shown), how(run), watch(&shown) {}

    VynDlgWindow& window;
    VynTerminalRun how;
    VynCommandWatch watch;
    std::optional<VynTerminalFrame> frame; // as last drawn
    int x = 0, y = 0;                      // where it was drawn
    VynTerminalFocusable focus;
    std::map<const VynDialog*, VynTerminalCaret> carets;
    std::map<const VynDialog*, VynTerminalScroll> scrolls;
    std::optional<int> result; // set when the run ends
};

// The widgets of the window that take the focus, in tree order (only those placed
// and usable), then the added buttons.
std::vector<VynTerminalFocusable> VynTerminalFocusables(const VynTerminalSession::Layer& layer);

// Moves the focus to `item`. A one-line field that gets it has its text selected,
// so that typing replaces it.
void VynTerminalFocus(VynTerminalSession::Layer& layer, const VynTerminalFocusable& item);

// Where the letter that Alt takes to a widget is in its label's text; -1 for none.
int VynTerminalMnemonicIndex(std::u16string_view title);
// The letter that moves the focus to `item` with Alt (lower case), 0 when none.
char32_t VynTerminalMnemonic(const VynTerminalFocusable& item);

// The editor's caret as the front end keeps it, brought in step with the editor's
// selection when the program changed that.
VynTerminalCaret& VynTerminalCaretOf(VynTerminalSession::Layer& layer, const VynDialog& editor);

// What a key does in the layer: to the owner's handler first, then to the focus
// and the window, as user actions.
void VynTerminalHandleKey(VynTerminalSession::Layer& layer, const VynTerminalKey& key);

// Draws the layer at its place; the top one shows its focus and the caret.
void VynTerminalPaint(VynTerminalScreen& screen, VynTerminalSession::Layer& layer, bool top);
