#pragma once
#include <optional>
#include <string>
#include <vector>

#include "VynDlgFrontEnd.h"
#include "VynTerminalScreen.h"

class VynDialog;
class VynDlgWindow;

// The interactive front end: it draws the windows it runs in the terminal and turns
// keys into user actions (VynDlgUser.h), so the library sees what the toolkit would
// send. It is the application's modal driver while it exists: every DisplayBlocked
// is worked by the person at the terminal, nested as deep as the dialogs nest. The
// terminal is taken over when the first window is shown (or its width asked for),
// so that what a program does before can still be ended with Ctrl-C and reports
// its errors on a plain terminal.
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
// (VynEndingSignals.h). A window ends when one below it ends. The window is drawn again
// when the terminal is resized, and a terminal too small for it says so. The
// application's idle event runs each time the keys have been handled and the front
// end waits for more (without using the processor).
class VynTerminalSession : public VynDlgFrontEnd {
public:
    VynTerminalSession();
    ~VynTerminalSession() override;

    int Run(VynDlgWindow& window, const VynDlgRun& how) override;
    int Columns() override { return Screen().Width(); } // the terminal's width
    std::string Drawing(VynDlgWindow& window, const VynDlgRun& how) override;

    struct Layer;

protected:
    int ChooseFile(VynDlgFile& dialog) override; // in the file browser

private:
    VynTerminalScreen& Screen();
    bool Draw(); // every layer, bottom first; false when the top one does not fit
    bool Ended(const Layer& layer) const;
    void Interrupt(const VynTerminalKey& key);

    std::optional<VynTerminalScreen> _screen;
    std::vector<Layer*> _layers; // bottom first
    bool _inputEnded = false;
};

// The front end without a terminal: each modal display draws the window as text
// and is cancelled.
class VynTerminalPrinter : public VynDlgFrontEnd {
public:
    int Run(VynDlgWindow& window, const VynDlgRun& how) override;
    bool Interactive() const override { return false; }
    int Columns() override { return 0; }
    std::string Drawing(VynDlgWindow& window, const VynDlgRun& how) override;
    std::string TakeDrawn() override;

protected:
    int ChooseFile(VynDlgFile& dialog) override;

private:
    std::string _text;
};

// The text a window worked as `how` says is drawn as, the front end's additions
// included (the message of a message box, the added buttons; of a file dialog, the
// browser); by default, as a modal display shows it.
std::string VynTerminalRender(VynDlgWindow& window);
std::string VynTerminalRender(VynDlgWindow& window, const VynDlgRun& how);
// A key as the owner of a window gets it.
VynDlgKey VynTerminalOwnerKey(const VynTerminalKey& key);
