/*
 * Holds what front ends share: their catalog texts, the terms on which a modal window runs, the
 * taking over of modal windows and the loading of a front end from a shared library. A
 * VynDlgFrontEnd registers itself as the modal driver when it is made. Display then sends a file
 * dialog to ChooseFile and any other window to Run, with the terms that ModalOf works out from the
 * window's type.
 */
#include "VynDlgFrontEnd.h"

#include <dlfcn.h>

#include <filesystem>

#include "VynApplication.h"
#include "VynDlgFile.h"
#include "VynDlgResources.h"
#include "VynDlgWindow.h"
#include "VynMsgCatalog.h"

std::u16string VynDlgFrontEndText(const char* key, std::u16string_view english,
                                  std::initializer_list<std::u16string_view> values) {
    std::u16string text(
        VynMsgCatalog::BuildMessage("VynDlgFrontEnd", key, nullptr, 0, VynUnicodeString(english), nullptr)
            .View());
    // One pass, so that a value holding "{2}" stays as it is.
    std::u16string filled;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool mark = at + 2 < text.size() && text[at] == u'{' && text[at + 2] == u'}';
        // For "{1}" the index is '1' - '1' = 0, the first value. "{0}" gives -1, which the cast
        // turns into a huge number, so it is copied as it stands, like "{3}" when there are two
        // values.
        const std::size_t index = mark ? static_cast<std::size_t>(text[at + 1] - u'1') : values.size();
        if (index < values.size()) {
            filled += values.begin()[index];
            at += 2;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

std::u16string VynDlgAnswerTitle(const VynDlgWindow& window, int result) {
    const bool ok = result == VynDlgResultOK;
    const std::string* title = VynDlgResourceTexts(window).FindOfWindow(ok ? "ok" : "cancel", "Title");
    return title ? std::u16string(VynUnicodeString(title->c_str()).View()) : ok ? u"OK" : u"Cancel";
}

VynDlgRun VynDlgRun::ModalOf(VynDlgWindow& window) {
    VynDlgRun how;
    if (auto* notify = dynamic_cast<VynDlgNotify*>(&window)) {
        window.SetTitle(notify->GetMessageTitle());
        how.message = notify->GetMessageLines();
        how.okOnly = true;
    } else if (auto* dialog = dynamic_cast<VynDlgDialog*>(&window); !dialog || !dialog->GetOKButton()) {
        // A dialog with an OK button of its own gets neither flag; any other window that is no
        // notify gets both answers added.
        how.okCancel = true;
    }
    return how;
}

VynDlgFrontEnd::VynDlgFrontEnd() : _previous(VynGetModalDriver()) { VynSetModalDriver(this); }

VynDlgFrontEnd::~VynDlgFrontEnd() {
    // Puts the previous driver back only while this one is still current, so a driver set later
    // stays in place.
    if (VynGetModalDriver() == this) VynSetModalDriver(_previous);
}

int VynDlgFrontEnd::Display(VynDlgWindow& window) {
    if (auto* file = dynamic_cast<VynDlgFile*>(&window)) return ChooseFile(*file);
    return Run(window, VynDlgRun::ModalOf(window));
}

int VynDlgFrontEnd::Show(VynDlgWindow& window) {
    // VynDlgRunEnded counts a window that is not shown as ended, so it is made visible before Run
    // begins.
    window.SetVisibility(VynDlgShow);
    return Run(window, {});
}

void VynDlgFrontEnd::Tell(std::u16string_view title, std::u16string_view message) {
    VynDlgNotify box(VynApplication::MainApplication(), "notify", 0);
    box.DisplayBlocked(VynUnicodeString(message), VynUnicodeString(title));
}

namespace {

// The folder of this library: that of the package's libraries, in the build tree
// as in any installed or moved tree; empty where it cannot be found.
std::filesystem::path libraryFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&VynDlgLoadFrontEnd), &info) || !info.dli_fname) return {};
    std::error_code error;
    const std::filesystem::path library = std::filesystem::weakly_canonical(info.dli_fname, error);
    return error ? std::filesystem::path() : library.parent_path();
}

} // namespace

const VynDlgFrontEndModule* VynDlgLoadFrontEnd(const std::string& file, std::string& error) {
    const std::filesystem::path folder = libraryFolder();
    const std::filesystem::path path = folder / file;
    std::error_code missing;
    // With an empty folder the path would be the bare file name, looked up in the current
    // directory, so that case is refused first.
    if (folder.empty() || !std::filesystem::is_regular_file(path, missing)) {
        error = path.string() + " not found";
        return nullptr;
    }
    // Never closed: a toolkit such as GTK cannot be unloaded once it has run.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the functions at once, so a missing one fails here, with a message, and
    // not at some later call.
    if (!library) {
        error = path.string() + " could not be loaded: " + dlerror();
        return nullptr;
    }
    auto* entry =
        reinterpret_cast<VynDlgFrontEndModuleEntryFunction*>(dlsym(library, "VynDlgFrontEndModuleEntry"));
    if (!entry) {
        error = path.string() + " is no front end (no VynDlgFrontEndModuleEntry)";
        return nullptr;
    }
    return entry();
}
