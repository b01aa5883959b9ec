#pragma once
#include <optional>
#include <string>
#include <vector>

#include "VynDlgFrontEnd.h"
#include "VynTerminalScreen.h"

class VynDialog;
class VynDlgWindow;

/// @file
/// The terminal front end: the session that lets a person work the windows in the
/// terminal, the printer that only draws them, and the drawing both share.

/// The interactive front end: it draws the windows it runs in the terminal and turns
/// keys into user actions (VynDlgUser.h), so the library sees what the toolkit would
/// send. It is the application's modal driver while it exists: every DisplayBlocked
/// is worked by the person at the terminal, nested as deep as the dialogs nest. The
/// terminal is taken over when the first window is shown (or its width asked for),
/// so that what a program does before can still be ended with Ctrl-C and reports
/// its errors on a plain terminal.
///
/// Keys: Tab and Shift-Tab move the focus in the window's focus order, Alt and a
/// widget's letter press it, toggle it, check it or focus it (VynDlgInteraction.h);
/// Enter presses a button, toggles a check, validates a one-line editor and then
/// presses the default button (or OK); Space presses a button, toggles, checks and
/// opens a tree's folder; the arrows, Page Up, Page Down, Home and End move in
/// editors, lists, combos, spinners, tab pages and trees (typing a name finds its
/// row), check the next radio of a set (past the edge of a grid of days, into the
/// next month), Up and Down between the rows of a grid; Escape presses the window's
/// Cancel, or closes it; F1 tells the keys. The mouse clicks, drags a selection in
/// an editor and turns its wheel; the bottom line names the top window's keys. A
/// key held down on a button that repeats repeats it. Ctrl-C asks the windows' owners,
/// top first, whether they take it; else it ends every run and the program ends by
/// SIGINT once the terminal is given back, as it does on hang-up and termination
/// (VynEndingSignals.h). A window ends when one below it ends. The window is drawn again
/// when the terminal is resized, and a terminal too small for it says so. The
/// application's idle event runs each time the keys have been handled and the front
/// end waits for more (without using the processor).
class VynTerminalSession : public VynDlgFrontEnd {
public:
    /// The modal driver from now on; the terminal is not taken over yet.
    VynTerminalSession();
    /// Gives the terminal back, if it was taken, and the modal driver.
    ~VynTerminalSession() override;

    /// Works `window` on top of the windows already running until it ends, or one
    /// below it does, or the keys end (end of input, an ending signal, a Ctrl-C that
    /// no owner takes): then VynDlgResultCancel. Takes the terminal over first.
    int Run(VynDlgWindow& window, const VynDlgRun& how) override;
    int Columns() override { return Screen().Width(); } ///< the terminal's width; takes the terminal over
    /// The window as VynTerminalRender draws it, without taking the terminal over.
    std::string Drawing(VynDlgWindow& window, const VynDlgRun& how) override;

    struct Layer;

protected:
    int ChooseFile(VynDlgFile& dialog) override; ///< in the file browser (VynTerminalFileBrowser)

private:
    VynTerminalScreen& Screen();
    bool Draw(); // every layer, bottom first; false when the top one does not fit
    bool Ended(const Layer& layer) const;
    void Interrupt(const VynTerminalKey& key);

    std::optional<VynTerminalScreen> _screen;
    std::vector<Layer*> _layers; // bottom first
    bool _inputEnded = false;
};

/// The front end without a terminal: each modal display draws the window as text
/// and is cancelled.
class VynTerminalPrinter : public VynDlgFrontEnd {
public:
    /// Adds the window's drawing (VynTerminalRender) and a line break to what
    /// TakeDrawn gives; VynDlgResultCancel.
    int Run(VynDlgWindow& window, const VynDlgRun& how) override;
    bool Interactive() const override { return false; } ///< it only draws
    int Columns() override { return 0; }                ///< no limit: each window as wide as it asks
    /// The window as VynTerminalRender draws it.
    std::string Drawing(VynDlgWindow& window, const VynDlgRun& how) override;
    /// The drawings of the windows run since the last call, each followed by a line
    /// break, in the order they were run.
    std::string TakeDrawn() override;

protected:
    /// Draws the file browser the session would show, as Run does; VynDlgResultCancel.
    int ChooseFile(VynDlgFile& dialog) override;

private:
    std::string _text;
};

/// @{
/// The text a window worked as `how` says is drawn as, the front end's additions
/// included (the message of a message box, the added buttons; of a file dialog, the
/// browser); by default, as a modal display shows it (VynDlgRun::ModalOf).
std::string VynTerminalRender(VynDlgWindow& window);
std::string VynTerminalRender(VynDlgWindow& window, const VynDlgRun& how);
/// @}
/// A key as the owner of a window gets it: the same key and modifiers; a mouse
/// event, or nothing read, as VynDlgKey::Other.
VynDlgKey VynTerminalOwnerKey(const VynTerminalKey& key);
