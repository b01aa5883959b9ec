#pragma once
#include <string>
#include <vector>

#include "VynApplication.h"
#include "VynDlgFrontEnd.h"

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

// The application of the gallery and the front end it works its windows in (a
// terminal, the desktop, or one that only draws them), which `main` chose.
class Gallery {
public:
    // With `screenshots`, each window is drawn once on the desktop and cancelled.
    Gallery(VynInteractiveApplication& application, VynDlgFrontEnd& frontEnd, bool screenshots = false)
        : _application(application), _frontEnd(frontEnd), _screenshots(screenshots) {}
    bool Interactive() const { return _frontEnd.Interactive(); }
    bool TakesScreenshots() const { return _screenshots; }
    VynInteractiveApplication& Application() { return _application; }
    // The width the windows have room for, in character cells; 0 for no limit.
    int Columns() { return _frontEnd.Columns(); }
    // Works `window` in its front end until it ends: 1 for OK, 0 for Cancel.
    int Show(VynDlgWindow& window, const VynDlgRun& how) { return _frontEnd.Run(window, how); }
    void Tell(const std::string& title, const std::string& message); // a message box, or a printed line
    bool Ask(const std::string& title, const std::string& question); // true when the user says OK
    // The window as text, as a run as `how` says shows it; by default as a modal
    // display shows it.
    std::string Drawing(VynDlgWindow& window, const VynDlgRun& how) { return _frontEnd.Drawing(window, how); }
    std::string Drawing(VynDlgWindow& window) { return Drawing(window, VynDlgRun::ModalOf(window)); }
    // Without a terminal: what the modal displays drew since the last call.
    std::string Printed() { return _frontEnd.TakeDrawn(); }

private:
    VynInteractiveApplication& _application;
    VynDlgFrontEnd& _frontEnd;
    bool _screenshots;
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
