#pragma once
#include <memory>
#include <string>
#include <vector>

#include "VynTerminalSession.h"

class VynDlgFile;
class VynDlgDialog;

/// @file
/// The terminal front end's own file dialog.

/// How the front end works a file dialog: a window of its own that browses the file
/// system. It shows the current folder, its folders and the files of the selected
/// filter row (a dialog without filter rows chooses a folder and shows folders
/// only), and a name field. Enter on a folder opens it, Backspace goes up; OK (or
/// Enter) chooses the typed or selected name through the user-action layer. A
/// folder that cannot be read is told in a message and the previous one stays.
class VynTerminalFileBrowser {
public:
    /// The browser's window for `dialog`, which it reads its folder, filters and
    /// name from and chooses through; `dialog` must outlive the browser.
    explicit VynTerminalFileBrowser(VynDlgFile& dialog);
    ~VynTerminalFileBrowser();
    /// @{
    /// Not copied: the window belongs to the browser.
    VynTerminalFileBrowser(const VynTerminalFileBrowser&) = delete;
    VynTerminalFileBrowser& operator=(const VynTerminalFileBrowser&) = delete;
    /// @}

    /// The browser's window, as a session runs it and the printer draws it.
    VynDlgDialog& Window();
    /// The run of the window (OK and Cancel added, the browser's keys and OK), its
    /// messages shown by `session` (none when null, as when only drawn).
    VynDlgRun How(VynTerminalSession* session);
    /// Shows the window and works it in `session`: 1 when the user chose a file or
    /// folder, 0 when cancelled.
    int Run(VynTerminalSession& session);

    class Panel;

private:
    std::unique_ptr<Panel> _panel;
};
