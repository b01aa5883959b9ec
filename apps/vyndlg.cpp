// vyndlg: the gallery of the library's dialogs, worked on the desktop or in the terminal.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VynEndingSignals.h"
#include "VynTerminalSession.h"
#include "vyndlg/Gallery.h"
#ifdef VYNDLG_DESKTOP_LINKED
extern "C" VynDlgFrontEndModuleEntryFunction VynDlgFrontEndModuleEntry;
#endif

namespace {

// The name must match exactly, case included; null tells the callers that there is no such entry.
const GalleryEntry* entryNamed(const std::string& name) {
    for (const GalleryEntry& entry : GalleryEntries())
        if (name == entry.name) return &entry;
    return nullptr;
}

// "  name arguments   summary" on one line of the help.
std::string helpLine(const std::string& command, const std::string& summary) {
    std::string line = "  " + command;
    // Summaries start at column 29, counted from 0. A command too long for that still gets one
    // space: a line of 13 characters is padded to 29, one of 30 to 31.
    line.resize(std::max<std::size_t>(line.size() + 1, 29), ' ');
    return line + summary + "\n";
}

std::string help() {
    std::string text = "Usage: vyndlg [--gtk | --terminal] [COMMAND [ARGUMENTS]]\n\n"
                       "With no command, a menu of every dialog. Commands:\n";
    std::string names;
    for (const GalleryEntry& entry : GalleryEntries()) {
        text += helpLine(std::string(entry.name) + " " + entry.arguments, entry.summary);
        names += std::string(names.empty() ? "" : ", ") + entry.name;
    }
    text += helpLine("render NAME", "the dialog drawn on sample data; NAME is one of " + names) +
            helpLine("filters EXT...", "the default filter rows of those extensions") +
            helpLine("screenshot NAME FILE", "the dialog on sample data drawn on the desktop into a PNG") +
            helpLine("--help", "this text");
    return text +
           "\nEach dialog prints its result when it closes. Exit code 0 on OK, 1 on Cancel (printing\n"
           "nothing) or an error, 2 on a usage error. With a display (DISPLAY or WAYLAND_DISPLAY) the\n"
           "dialogs open as desktop windows, else in the terminal; --gtk and --terminal choose. With\n"
           "standard output redirected, a dialog is worked on the terminal and only its result is\n"
           "printed; without any terminal, it is printed instead of waiting for keys, with exit code 3.\n";
}

Outcome usage(const std::string& why) { return {exitUsage, "", why + "\nTry 'vyndlg --help'."}; }

// A negative maximum means no upper limit. With a maximum of 1, two arguments are refused.
bool countFits(const GalleryEntry& entry, std::size_t count) {
    return static_cast<int>(count) >= entry.minimumArguments &&
           (entry.maximumArguments < 0 || static_cast<int>(count) <= entry.maximumArguments);
}

// The dialog on its sample data, drawn once on the desktop into `png`.
Outcome screenshot(Gallery& gallery, const GalleryEntry& entry, const std::string& png) {
    std::remove(png.c_str());
    entry.run(gallery, entry.sample);
    if (FILE* file = std::fopen(png.c_str(), "rb")) {
        std::fclose(file);
        return {exitOK, "", ""};
    }
    return {exitCancel, "", "could not write " + png};
}

Outcome runCommand(Gallery& gallery, const std::vector<std::string>& words) {
    if (words.empty()) return RunMenu(gallery);
    const std::string& command = words.front();
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    if (command == "--help" || command == "-h") return {exitOK, help(), ""};
    if (command == "filters")
        return arguments.empty() ? usage("filters needs at least one extension") : RunFilters(arguments);
    if (command == "render") {
        const GalleryEntry* entry = arguments.size() == 1 ? entryNamed(arguments.front()) : nullptr;
        return entry ? Outcome{exitOK, RenderEntry(gallery, *entry), ""}
                     : usage("render needs the name of one dialog");
    }
    if (command == "screenshot") {
        const GalleryEntry* entry = arguments.size() == 2 ? entryNamed(arguments.front()) : nullptr;
        return entry ? screenshot(gallery, *entry, arguments.back())
                     : usage("screenshot needs the name of one dialog and a PNG file");
    }
    const GalleryEntry* entry = entryNamed(command);
    if (!entry) return usage("unknown command '" + command + "'");
    if (!countFits(*entry, arguments.size()))
        return usage(std::string("usage: vyndlg ") + entry->name + " " + entry->arguments);
    return entry->run(gallery, arguments);
}

// Where the gallery shows its dialogs: printed (every display prints the window's
// drawing instead of waiting for keys), in the terminal, or on the desktop.
enum class FrontEnd { Printer, Terminal, Desktop };

bool displayThere() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// The desktop front end, loaded where it is installed (linked in where the
// libraries are static); null, with why in `error`, where it is not.
const VynDlgFrontEndModule* desktopModule(std::string& error) {
#if defined(VYNDLG_DESKTOP_LINKED)
    (void)error;
    return VynDlgFrontEndModuleEntry();
#elif defined(VYNDLG_DESKTOP_MODULE)
    static std::string why;
    static const VynDlgFrontEndModule* const desktop = VynDlgLoadFrontEnd(VYNDLG_DESKTOP_MODULE, why);
    error = why;
    return desktop;
#else
    error = "not built";
    return nullptr;
#endif
}

// Where a display is there and the desktop front end installed, it opens it.
bool desktopAvailable(std::string& error) {
    if (!displayThere()) {
        error = "no display for the desktop front end (DISPLAY or WAYLAND_DISPLAY)";
        return false;
    }
    std::string why;
    const VynDlgFrontEndModule* desktop = desktopModule(why);
    if (!desktop) {
        error = "the desktop front end is not installed (" + why + ")";
        return false;
    }
    if (desktop->available()) return true;
    error = "the desktop front end could not open the display";
    return false;
}

// Printing commands print; the others open a desktop window where a display is
// there, else work in the terminal, else print. --gtk and --terminal choose.
std::optional<FrontEnd> frontEndFor(std::vector<std::string>& words, std::string& error) {
    const bool desktopWanted = !words.empty() && words.front() == "--gtk";
    const bool terminalWanted = !words.empty() && words.front() == "--terminal";
    if (desktopWanted || terminalWanted) words.erase(words.begin());
    const std::string command = words.empty() ? "" : words.front();
    if (command == "render" || command == "filters" || command == "--help" || command == "-h")
        return FrontEnd::Printer;
    if (desktopWanted || command == "screenshot") {
        if (desktopAvailable(error)) return FrontEnd::Desktop;
        return std::nullopt;
    }
    if (std::string unused; !terminalWanted && desktopAvailable(unused)) return FrontEnd::Desktop;
    return VynTerminalScreen::IsInteractive() ? FrontEnd::Terminal : FrontEnd::Printer;
}

// The front end chosen; for `screenshot NAME FILE` one that draws each window into
// FILE (its structure into the file VYNDLG_GTK_DUMP names, when set) and cancels it.
std::unique_ptr<VynDlgFrontEnd> makeFrontEnd(FrontEnd frontEnd, const std::vector<std::string>& words) {
    if (frontEnd == FrontEnd::Desktop) { // its module was loaded when it was chosen
        std::string unused;
        const VynDlgFrontEndModule* desktop = desktopModule(unused);
        std::unique_ptr<VynDlgFrontEnd> session(desktop->make());
        if (words.size() == 3 && words.front() == "screenshot") {
            const char* structure = std::getenv("VYNDLG_GTK_DUMP");
            desktop->takeScreenshots(*session, words.back().c_str(), structure ? structure : "");
        }
        return session;
    }
    if (frontEnd == FrontEnd::Terminal) return std::make_unique<VynTerminalSession>();
    return std::make_unique<VynTerminalPrinter>();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    Outcome outcome;
    std::string error;
    if (const std::optional<FrontEnd> frontEnd = frontEndFor(words, error)) {
        VynInteractiveApplication application("vyndlg");
        std::unique_ptr<VynDlgFrontEnd> shown = makeFrontEnd(*frontEnd, words);
        Gallery gallery(application, *shown,
                        *frontEnd == FrontEnd::Desktop && !words.empty() && words.front() == "screenshot");
        outcome = runCommand(gallery, words);
        shown.reset(); // the terminal given back before anything is printed
    } else {
        outcome = {exitUsage, "", error};
    }
    // A hang-up, a termination or Ctrl-C that ended the runs gives no result to a
    // script, only what was kept of unsaved work on standard error.
    if (!VynPendingEndingSignal()) std::fputs(outcome.output.c_str(), stdout);
    if (!outcome.error.empty()) std::fprintf(stderr, "vyndlg: %s\n", outcome.error.c_str());
    VynEndByPendingSignal();
    return outcome.code;
}
