#pragma once
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "common/TemporaryFolder.h"

// An X server of the test's own (Xvfb on a free display), removed with the object.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    const std::string& Display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

// A widget of a window as the front end's structure dump gives it.
struct ShownWidget {
    std::string path, type;
    int x = 0, y = 0, width = 0, height = 0;
    bool mapped = false;
    std::string title, text;
};
struct ShownWindow {
    std::string title;
    int width = 0, height = 0;
    std::string xWindow; // its number on the X server
    std::string focus;   // the path of the widget that has its focus
    std::vector<ShownWidget> widgets;
    const ShownWidget* Find(const std::string& path) const;
};
std::vector<ShownWindow> ParseStructure(const std::string& dump);

// GLib's warnings and criticals among the lines of a program's standard error.
std::vector<std::string> GtkComplaints(const std::string& error);

// The gallery on the desktop of its own X server, worked by real input through the
// server (xdotool), in a fresh folder; its windows read from the structure it dumps.
// GTK's criticals end it (G_DEBUG=fatal-criticals), and a test fails when GTK
// complained on its standard error, a warning included.
class DesktopGallery {
public:
    DesktopGallery();
    ~DesktopGallery();
    DesktopGallery(const DesktopGallery&) = delete;
    DesktopGallery& operator=(const DesktopGallery&) = delete;

    const TemporaryFolder& Folder() const { return _folder; }
    // Runs the program on that session bus with accessibility on (Accessibility.h);
    // else it runs without.
    void UseSessionBus(const std::string& address) { _sessionBus = address; }
    // The program runs in `folder` from now on, instead of Folder() (which still
    // holds what it writes for the test).
    void WorkIn(const std::filesystem::path& folder) { _workingFolder = folder; }
    void Start(const std::vector<std::string>& arguments);
    // Runs the program to its end (a screenshot); its exit code.
    int RunToEnd(const std::vector<std::string>& arguments);

    // Waits (a few seconds at most) for a window on top that `check` accepts, or
    // with that title, and its X window; false when it never comes. Keys, clicks
    // and resizing then go to it.
    bool WaitForWindow(const std::function<bool(const ShownWindow&)>& check);
    bool WaitForWindow(const std::string& title);
    // Waits for an X window whose title matches the extended regular expression
    // (a window of GTK's own, such as its file chooser) and works it.
    bool WaitForXWindow(const std::string& titlePattern);
    // Waits until no X window shown has a title that matches.
    bool WaitForNoXWindow(const std::string& titlePattern);
    // Waits until `check` holds for the windows shown, bottom first.
    bool WaitUntil(const std::function<bool(const std::vector<ShownWindow>&)>& check);
    std::vector<ShownWindow> Windows() const;
    std::string Dump() const;

    void Keys(const std::string& keys); // xdotool names: "ctrl+f", "Escape", "Return"
    void Type(const std::string& text);
    // A click in the middle of the widget of the top window at `path`.
    void Click(const std::string& path);
    void ClickAt(int x, int y);         // in the top window
    void Resize(int width, int height); // the top window
    // The top window's close box, as a window manager reports it: the
    // WM_DELETE_WINDOW message through the server.
    void CloseBox();
    // The top window's WM_CLASS as the X server holds it: its instance and class
    // names joined by a comma ("" without).
    std::string WindowClass() const;
    // The top window asks the window manager for a size it keeps (its smallest and
    // largest sizes are one): it cannot be resized or maximised.
    bool FixedSize() const;

    // Without waiting: the top window of the structure dump is worked from now on;
    // false when none is shown.
    bool WorkTop();
    bool Running();
    void Signal(int signal); // sent to the program
    int WaitExit();          // the exit code (128 + the signal that ended it), -1 when it does not end
    std::string Output() const;
    std::string Error() const;

private:
    std::string Xdotool(const std::string& arguments) const;
    void Spawn(const std::vector<std::string>& arguments);
    void ExpectNoComplaints() const;

    XServer _server;
    TemporaryFolder _folder;
    pid_t _pid = -1;
    int _status = 0; // of the program that ended
    bool _spawned = false;
    std::string _top; // the X window worked
    std::string _sessionBus;
    std::filesystem::path _workingFolder;
};

std::string ReadFile(const std::filesystem::path& path);
// Starts a server that tells where it listens on descriptor 3 (its other output
// thrown away), `prepare` run in its process first: its process (-1 when none
// could be made), that first line in `line` (empty when it wrote none).
pid_t StartServer(const std::vector<const char*>& command, std::string& line,
                  const std::function<void()>& prepare = {});
// What `command` (run by the shell) prints on its standard output.
std::string CaptureOutput(const std::string& command);
