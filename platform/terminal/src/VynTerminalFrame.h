#pragma once
#include <string>
#include <vector>

#include "VynDlgLayout.h"
#include "VynDlgRender.h"

class VynDlgEditor;
class VynDlgWindow;
struct VynDlgRun;

// A button the front end adds below a window: its face and where it is drawn.
struct VynTerminalAddedButton {
    std::u16string face; // "[ OK ]"
    int x = 0, y = 0;    // in the frame, from its top-left corner
    int result = 0;      // what the display returns when it is pressed
    bool usable = true;
};

// A window as the front end shows it: the rendering of the window (VynDlgRender)
// and its layout, then the front end's additions inside the same border (message
// lines, a rule and the added buttons).
struct VynTerminalFrame {
    // At the natural size, or filling `width` x `height` when those are non-zero.
    // With `room` (the screen's width; 0 for no limit) the message lines are
    // wrapped to fit it, and `width` goes no further.
    VynTerminalFrame(VynDlgWindow& window, const VynDlgRun& how, int width, int height, VynDlgLook look,
                     int room = 0);

    int Width() const { return layout.Window().width; }
    int Height() const { return static_cast<int>(rows.size()); }
    std::string Text() const; // UTF-8, lines joined by '\n' without trailing blanks

    VynDlgLayout layout;
    std::vector<std::u16string> rows; // all of one display width
    std::vector<VynTerminalAddedButton> buttons;

private:
    VynTerminalFrame(VynDlgWindow& window, const VynDlgRun& how, int width, int height, VynDlgLook look,
                     const std::vector<std::u16string>& message);
};

// The inside of a box drawn with a border of one cell (lists, trees, multi-line editors).
VynDlgRect VynTerminalInsideBorder(const VynDlgRect& rect);
// Where an editor drawn in `rect` shows its text: inside the brackets of a one-line
// editor, inside the box of a multi-line one.
VynDlgRect VynTerminalTextArea(const VynDlgEditor& editor, const VynDlgRect& rect);
