#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VynDlgModal.h"

class VynDialog;
class VynDlgWindow;

// A key the window's owner may handle before the window does.
struct VynGtkKey {
    enum Code { Char, Enter, Escape, Other };
    Code code = Other;
    char32_t ch = 0; // the letter of a Char, lower case
    bool control = false;
    bool alt = false;
};

// How one window is worked on the desktop.
struct VynGtkRun {
    bool large = false; // a document window: opens large rather than at its natural size
    // The front end adds "OK" and "Cancel" below the window (modal windows without
    // buttons of their own ending the display), or "OK" alone with `okOnly`.
    bool okCancel = false;
    bool okOnly = false;
    std::vector<std::u16string> message; // lines shown above the added buttons
    // Keys the window's owner handles first (with the focused widget); true when it
    // did. It may run windows of its own.
    std::function<bool(const VynGtkKey&, VynDialog* focused)> onKey;
};

// The desktop front end on GTK 4: every window it runs becomes a GTK window made
// of GTK widgets, placed by the toolkit's layout, and every signal of those widgets
// becomes a user action (VynDlgUser.h), so the library sees what the toolkit would
// send. After each action every window is brought in step with its toolkit window
// without being rebuilt. While it exists it is the application's modal driver:
// each DisplayBlocked runs a modal window, transient for the one below it, in a
// nested main loop. The application's idle event runs from the main loop once
// the events of an action have been handled; an idle program waits without using
// the processor.
//
// With VYNDLG_GTK_DUMP set to a file name, the structure of the windows shown is
// written to that file after each change (see VynGtkStructure).
class VynGtkSession : public VynModalDriver {
public:
    // GTK could open the display (DISPLAY or WAYLAND_DISPLAY).
    static bool Available();

    VynGtkSession();
    ~VynGtkSession() override;
    VynGtkSession(const VynGtkSession&) = delete;
    VynGtkSession& operator=(const VynGtkSession&) = delete;

    // Works `window` until it closes or ends; 1 for OK, 0 for Cancel.
    int Run(VynDlgWindow& window, const VynGtkRun& how);
    int Display(VynDlgWindow& window) override;
    // A message box with OK, worked at once.
    void Tell(const std::u16string& title, const std::u16string& message);

    // From now on each window run is shown until its first frame is drawn, then
    // cancelled.
    void EndAtFirstFrame();
    // As EndAtFirstFrame, the frame saved to `png`, the window's structure written to
    // `structure` (when not empty).
    void TakeScreenshots(const std::string& png, const std::string& structure);

    struct State;

private:
    std::unique_ptr<State> _state;
    VynModalDriver* _previousDriver;
};
