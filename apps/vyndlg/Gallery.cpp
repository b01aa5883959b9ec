#include "Gallery.h"

#include <cstdio>
#include <cstdlib>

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

} // namespace

bool DesktopBuilt() { return true; }

bool DesktopAvailable() {
    return (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) && VynGtkSession::Available();
}
#else
bool DesktopBuilt() { return false; }
bool DesktopAvailable() { return false; }
#endif

Gallery::Gallery(FrontEnd frontEnd) : _application("vyndlg") {
    if (frontEnd == FrontEnd::Terminal) _session.emplace();
    if (frontEnd == FrontEnd::Printer) _printer.emplace();
#ifdef VYNDLG_DESKTOP
    if (frontEnd == FrontEnd::Desktop) _desktop = std::make_unique<VynGtkSession>();
#endif
}

Gallery::~Gallery() = default;

void Gallery::TakeScreenshots([[maybe_unused]] const std::string& png,
                              [[maybe_unused]] const std::string& structure) {
#ifdef VYNDLG_DESKTOP
    if (_desktop) _desktop->TakeScreenshots(png, structure);
    _screenshots = _desktop != nullptr;
#endif
}

int Gallery::Show(VynDlgWindow& window, const VynTerminalRun& how) {
#ifdef VYNDLG_DESKTOP
    if (_desktop) return _desktop->Run(window, desktopRun(how));
#endif
    return _session->Run(window, how);
}

void Gallery::Tell(const std::string& title, const std::string& message) {
    const std::u16string title16(VynUnicodeString(title.c_str()).View());
    const std::u16string message16(VynUnicodeString(message.c_str()).View());
#ifdef VYNDLG_DESKTOP
    if (_desktop) return _desktop->Tell(title16, message16);
#endif
    if (_session)
        _session->Tell(title16, message16);
    else
        std::printf("%s: %s\n", title.c_str(), message.c_str());
}

std::string RenderEntry(Gallery& gallery, const GalleryEntry& entry) {
    return entry.render ? entry.render(gallery) : entry.run(gallery, entry.sample).output;
}

Outcome Cancelled() { return {exitCancel, "Cancelled\n", ""}; }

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
