#pragma once
#include <memory>
#include <string>

#include "VynDlgFrontEnd.h"

class VynDialog;
class VynDlgWindow;

/// @file
/// The desktop front end, a module that a program loads where it is installed
/// (VynDlgLoadFrontEnd) or links.

/// The desktop front end on GTK 4: every window it runs becomes a GTK window made
/// of GTK widgets, placed by the toolkit's layout, and every signal of those widgets
/// becomes a user action (VynDlgUser.h), so the library sees what the toolkit would
/// send. After each action every window is brought in step with its toolkit window
/// without being rebuilt. While it exists it is the application's modal driver:
/// each DisplayBlocked runs a modal window, transient for the one below it, in a
/// nested main loop. The application's idle event runs from the main loop once
/// the events of an action have been handled; an idle program waits without using
/// the processor.
///
/// With VYNDLG_GTK_DUMP set to a file name, the structure of the windows shown is
/// written to that file after each change (see VynGtkStructure).
class VynGtkSession : public VynDlgFrontEnd {
public:
    /// GTK could open the display (DISPLAY or WAYLAND_DISPLAY).
    static bool Available();

    /// Starts GTK, which must be Available(), and notes the signals that ask the
    /// program to end: they end every run.
    VynGtkSession();
    /// Stops what the session left waiting in GTK's main loop.
    ~VynGtkSession() override;

    /// Shows `window` as a GTK window, transient for the window run below it, and
    /// runs the main loop until it ends; VynDlgResultCancel at once while the
    /// program is ending.
    int Run(VynDlgWindow& window, const VynDlgRun& how) override;
    int Columns() override { return 0; } ///< a window is as wide as it asks
    /// The toolkit's drawing of the window (VynDlgRender), without additions.
    std::string Drawing(VynDlgWindow& window, const VynDlgRun& how) override;

    /// From now on each window run is shown until its first frame is drawn, then
    /// cancelled.
    void EndAtFirstFrame();
    /// As EndAtFirstFrame, the frame saved to `png`, the window's structure written to
    /// `structure` (when not empty).
    void TakeScreenshots(const std::string& png, const std::string& structure);

    struct State;

protected:
    int ChooseFile(VynDlgFile& dialog) override; ///< in GTK's file chooser

private:
    std::unique_ptr<State> _state;
};
