#include "Gallery.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "VynDlgControl.h"
#include "VynDlgWindow.h"
#ifdef VYNDLG_DESKTOP
#include "VynGtkSession.h"
#endif

#ifdef VYNDLG_DESKTOP
namespace {

// The gallery's key handlers read terminal keys: a desktop key as the terminal
// would read it (Ctrl and a letter as its control character).
VynTerminalKey terminalKey(const VynGtkKey& key) {
    VynTerminalKey read;
    read.alt = key.alt;
    if (key.code == VynGtkKey::Enter) read.code = VynTerminalKey::Enter;
    if (key.code == VynGtkKey::Escape) read.code = VynTerminalKey::Escape;
    if (key.code == VynGtkKey::Char) {
        read.code = VynTerminalKey::Char;
        read.ch = key.control && key.ch >= U'a' && key.ch <= U'z' ? key.ch - U'a' + 1 : key.ch;
    }
    return read;
}

VynGtkRun desktopRun(const VynTerminalRun& how) {
    VynGtkRun run;
    run.large = how.fullScreen;
    run.okCancel = how.okCancel;
    run.okOnly = how.okOnly;
    run.message = how.message;
    if (how.onKey)
        run.onKey = [onKey = how.onKey](const VynGtkKey& key, VynDialog* focused) {
            return onKey(terminalKey(key), focused);
        };
    return run;
}

VynGtkSession& desktop(const std::unique_ptr<VynModalDriver>& session) {
    return static_cast<VynGtkSession&>(*session);
}

} // namespace

bool DesktopBuilt() { return true; }

bool DesktopAvailable() {
    return (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) && VynGtkSession::Available();
}
#else
bool DesktopBuilt() { return false; }
bool DesktopAvailable() { return false; }
#endif

Gallery::Gallery(FrontEnd frontEnd) : _application("vyndlg"), _interactive(frontEnd != FrontEnd::Printer) {
    if (frontEnd == FrontEnd::Printer) {
        _printer.emplace();
        return;
    }
    _previousDriver = VynGetModalDriver();
    VynSetModalDriver(this);
#ifdef VYNDLG_DESKTOP
    if (frontEnd == FrontEnd::Desktop)
        _desktop = std::make_unique<VynGtkSession>(); // the driver while it lives
#endif
}

Gallery::~Gallery() {
    if (!_interactive) return;
    EndScreen(); // which gives the driver back to this one
    VynSetModalDriver(_previousDriver);
}

void Gallery::TakeScreenshots([[maybe_unused]] const std::string& png,
                              [[maybe_unused]] const std::string& structure) {
#ifdef VYNDLG_DESKTOP
    if (_desktop) desktop(_desktop).TakeScreenshots(png, structure);
    _screenshots = _desktop != nullptr;
#endif
}

VynTerminalSession& Gallery::Session() {
    if (!_session) _session.emplace();
    return *_session;
}

int Gallery::Columns() {
    constexpr int desktopColumns = 1000;
    return _desktop ? desktopColumns : Session().Columns();
}

int Gallery::Display(VynDlgWindow& window) { return Session().Display(window); }

int Gallery::Show(VynDlgWindow& window, const VynTerminalRun& how) {
#ifdef VYNDLG_DESKTOP
    if (_desktop) return desktop(_desktop).Run(window, desktopRun(how));
#endif
    return Session().Run(window, how);
}

void Gallery::Tell(const std::string& title, const std::string& message) {
    const std::u16string title16(VynUnicodeString(title.c_str()).View());
    const std::u16string message16(VynUnicodeString(message.c_str()).View());
#ifdef VYNDLG_DESKTOP
    if (_desktop) return desktop(_desktop).Tell(title16, message16);
#endif
    if (_interactive)
        Session().Tell(title16, message16);
    else
        std::printf("%s: %s\n", title.c_str(), message.c_str());
}

bool Gallery::Ask(const std::string& title, const std::string& question) {
    VynDlgDialog dialog(&_application, "question", 0);
    dialog.SetTitle(title.c_str());
    (new VynDlgLabel(&dialog, "question", 0))->SetTitle(question.c_str());
    return dialog.DisplayBlocked() == VynDlgResultOK;
}

std::string RenderEntry(Gallery& gallery, const GalleryEntry& entry) {
    return entry.render ? entry.render(gallery) : entry.run(gallery, entry.sample).output;
}

Outcome Cancelled() { return {exitCancel, "", ""}; }
Outcome Drawn(std::string drawing) { return {exitPrinted, std::move(drawing), ""}; }

void Gallery::EndScreen() {
    _session.reset();
    _desktop.reset();
}

const std::vector<GalleryEntry>& GalleryEntries() {
    static const std::vector<GalleryEntry> entries = {FindReplaceEntry(), CalendarEntry(), FolderEntry(),
                                                      PathEditorEntry(),  LoginEntry(),    OptionsEntry(),
                                                      OpenEntry()};
    return entries;
}
