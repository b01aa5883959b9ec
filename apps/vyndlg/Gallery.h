#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VynApplication.h"
#include "VynTerminalSession.h"

class VynDlgWindow;

// What a command ends with: the exit code and what it prints on standard output
// once the terminal is given back.
struct Outcome {
    int code = 0;
    std::string output;
    std::string error; // printed on standard error, after "vyndlg: "
};

// exitPrinted: without any terminal the dialog was printed, and nobody answered it.
enum : int { exitOK = 0, exitCancel = 1, exitUsage = 2, exitPrinted = 3 };

// Where the gallery shows its dialogs: printed (every display prints the window's
// rendering instead of waiting for keys), in the terminal, or on the desktop.
enum class FrontEnd { Printer, Terminal, Desktop };

// Whether the desktop front end is built, and a display is there for it.
bool DesktopBuilt();
bool DesktopAvailable();

// The application of the gallery and its front end. The terminal is taken over
// only when the first window is shown, so that what a command does before (reading
// its file) can still be ended with Ctrl-C and reports its errors on a plain terminal.
class Gallery : private VynModalDriver {
public:
    explicit Gallery(FrontEnd frontEnd);
    ~Gallery() override;
    bool Interactive() const { return _interactive; }
    // On the desktop: each window is drawn once into `png` (its structure written to
    // `structure` when not empty) and cancelled.
    void TakeScreenshots(const std::string& png, const std::string& structure);
    bool TakesScreenshots() const { return _screenshots; }
    VynInteractiveApplication& Application() { return _application; }
    VynTerminalSession& Session(); // only in the terminal; takes the terminal over
    // The width the windows have room for, in character cells: the terminal's, or on
    // the desktop as much as any dialog asks for.
    int Columns();
    // Works `window` in its front end until it ends: 1 for OK, 0 for Cancel.
    int Show(VynDlgWindow& window, const VynTerminalRun& how);
    void Tell(const std::string& title, const std::string& message); // a message box, or a printed line
    bool Ask(const std::string& title, const std::string& question); // true when the user says OK
    void EndScreen();                                                // gives the terminal back
    // Without a terminal: what the modal displays drew since the last call.
    std::string Printed() { return _printer ? _printer->TakeText() : std::string(); }

private:
    int Display(VynDlgWindow& window) override; // until the session replaces it

    VynInteractiveApplication _application;
    bool _interactive;
    VynModalDriver* _previousDriver = nullptr;
    std::optional<VynTerminalSession> _session;
    std::optional<VynTerminalPrinter> _printer;
    std::unique_ptr<VynModalDriver> _desktop; // a VynGtkSession, where that front end is built
    bool _screenshots = false;
};

// One dialog of the gallery.
struct GalleryEntry {
    const char* name;
    const char* arguments; // as the help shows them
    const char* summary;
    int minimumArguments = 0;
    int maximumArguments = 0; // -1 for any number
    Outcome (*run)(Gallery& gallery, const std::vector<std::string>& arguments) = nullptr;
    // What the menu runs it with and `render` draws it with: the sample data the
    // gallery ships (below the minimum when the dialog makes its own sample).
    std::vector<std::string> sample = {};
    // Draws it when the sample arguments do not say all (null: run on them).
    std::string (*render)(Gallery& gallery) = nullptr;
};

// The dialog drawn on its sample data; `gallery` has no terminal.
std::string RenderEntry(Gallery& gallery, const GalleryEntry& entry);

const std::vector<GalleryEntry>& GalleryEntries();

// The entries of each dialog, in the order of the menu.
const GalleryEntry& FindReplaceEntry();
const GalleryEntry& OpenEntry();
const GalleryEntry& PathEditorEntry();
const GalleryEntry& CalendarEntry();
const GalleryEntry& LoginEntry();
const GalleryEntry& OptionsEntry();
const GalleryEntry& FolderEntry();

// The menu of every dialog (no arguments).
Outcome RunMenu(Gallery& gallery);

// vyndlg filters EXT...: the default filter rows, one "description<TAB>pattern" a line.
Outcome RunFilters(const std::vector<std::string>& extensions);

// Nothing on standard output and exit code 1, as dialog(1) and whiptail do.
Outcome Cancelled();
// The drawing of a dialog that no terminal let anybody answer, and its own exit
// code, so that a script never takes it for an answer.
Outcome Drawn(std::string drawing);
