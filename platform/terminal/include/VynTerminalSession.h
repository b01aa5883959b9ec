#pragma once
#include <functional>
#include <string>
#include <vector>

#include "VynDlgModal.h"
#include "VynTerminalScreen.h"

class VynDialog;
class VynDlgWindow;

// How one window is worked in the terminal.
struct VynTerminalRun {
    // The window fills the screen (a document window) instead of showing at its
    // natural size centred above the windows below it.
    bool fullScreen = false;
    // The front end adds "OK" and "Cancel" below the window (modal dialogs without
    // buttons of their own ending the display), or "OK" alone with `okOnly`; OK
    // does nothing while the window's OK sensitivity is off.
    bool okCancel = false;
    bool okOnly = false;
    std::vector<std::u16string> message; // lines shown above the buttons
    // Keys the window's owner handles first (with the focused widget); true when it
    // did. It may run windows of its own.
    std::function<bool(const VynTerminalKey&, VynDialog* focused)> onKey;
    // OK chosen (the added button, or Enter where there is no default button): the
    // run ends with `onOK`'s result, or goes on when that is negative.
    std::function<int()> onOK;
};

// The interactive front end: it draws the windows it runs in the terminal and turns
// keys into user actions (VynDlgUser.h), so the library sees what the toolkit would
// send. It is the application's modal driver while it exists: every DisplayBlocked
// is worked by the person at the terminal, nested as deep as the dialogs nest.
//
// Keys: Tab and Shift-Tab move the focus in the window's focus order, Alt and a
// widget's letter press it, toggle it, check it or focus it (VynDlgInteraction.h);
// Enter presses a button, toggles a check, validates a one-line editor and then
// presses the default button (or OK); Space presses a button, toggles, checks and
// opens a tree's folder; the arrows, Page Up, Page Down, Home and End move in
// editors, lists, combos, spinners, tab pages and trees (typing a name finds its
// row), check the next radio of a set (past the edge of a grid of days, into the
// next month), Up and Down between the rows of a grid; Escape presses the window's
// Cancel, or closes it; F1 tells the keys. The mouse clicks, drags a selection in
// an editor and turns its wheel; the bottom line names the top window's keys. A
// key held down on a button that repeats repeats it. Ctrl-C asks the windows' owners,
// top first, whether they take it; else it ends every run and the program ends by
// SIGINT once the terminal is given back, as it does on hang-up and termination
// (VynTerminalSignals.h). A window ends when one below it ends. The window is drawn again
// when the terminal is resized, and a terminal too small for it says so. The
// application's idle event runs each time the keys have been handled and the front
// end waits for more (without using the processor).
class VynTerminalSession : public VynModalDriver {
public:
    VynTerminalSession();
    ~VynTerminalSession() override;

    // Works `window` until it closes or ends; 1 for OK, 0 for Cancel.
    int Run(VynDlgWindow& window, const VynTerminalRun& how);
    int Display(VynDlgWindow& window) override;
    // A message box with OK, worked at once.
    void Tell(const std::u16string& title, const std::u16string& message);
    int Columns() const { return _screen.Width(); } // the terminal's width

    struct Layer;

private:
    bool Draw(); // every layer, bottom first; false when the top one does not fit
    bool Ended(const Layer& layer) const;
    void Interrupt(const VynTerminalKey& key);

    VynTerminalScreen _screen;
    VynModalDriver* _previousDriver;
    std::vector<Layer*> _layers; // bottom first
    bool _inputEnded = false;
};

// The front end without a terminal: each modal display draws the window as text
// and is cancelled.
class VynTerminalPrinter : public VynModalDriver {
public:
    VynTerminalPrinter();
    ~VynTerminalPrinter() override;
    int Display(VynDlgWindow& window) override;
    std::string TakeText(); // what the displays drew since the last call

private:
    VynModalDriver* _previousDriver;
    std::string _text;
};

// The text a window is drawn as, the front end's additions included (the message of
// a message box, the browser of a file dialog, the added buttons).
std::string VynTerminalRender(VynDlgWindow& window);
// The text of a window worked as `how` says.
std::string VynTerminalRender(VynDlgWindow& window, const VynTerminalRun& how);
