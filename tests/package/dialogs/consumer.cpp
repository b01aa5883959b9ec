// Links against the installed package only: uses one service, reads a message
// catalog and draws the find dialog with the texts of the installed resources.
#include <cstdio>
#include <string>

#include "VynApplication.h"
#include "VynDlgFindAndReplace.h"
#include "VynDlgRender.h"
#include "VynDlgServices.h"
#include "VynMsgCatalog.h"

// The module's marker, found by name as a loader finds it: no header declares it
// for applications.
extern "C" int TORVALIX_Pela2_INTERNAL_VynDlgStandard();

namespace {

// Gathers a catalog text and a drawing of the find dialog, then checks both together with the
// module marker and one service. A check that fails writes its line to standard error, and main
// turns the combined result into exit code 0 or 1.
bool check(bool holds, const char* what) {
    if (!holds) std::fprintf(stderr, "consumer: %s\n", what);
    return holds;
}

// The drawing is taken before the document is deleted, and the document goes before the
// application, a local, is destroyed on return.
std::string findDialogText() {
    VynInteractiveApplication application("consumer");
    auto* document = new VynDlgDocument(&application, "document", 0);
    auto* editor = new VynDlgEditor(document, "editor", VynDlgEditorMultiLine | VynDlgEditorLineOriented);
    auto* dialog = new VynDlgFindAndReplace(editor, "findAndReplace", 0);
    dialog->SetVisibility(VynDlgShow);
    std::string text = VynDlgRender(*dialog);
    delete document;
    return text;
}

} // namespace

int main() {
    // Read before findDialogText makes an application, so the catalog has to work without one.
    const VynUnicodeString label = VynMsgCatalog::BuildMessage(
        "Dialog", "VynDlgStdFileConcatenation.PathLabel.Title", nullptr, 0, "", nullptr);
    const std::string dialog = findDialogText();
    // The single & evaluates all four checks, so every failure is reported, in no fixed order; &&
    // would stop at the first.
    const bool ok = check(TORVALIX_Pela2_INTERNAL_VynDlgStandard() == 1, "no marker") &
                    check(VynDlgServices::GetFileExtensionName("part.prt.3") == VynUnicodeString("prt"),
                          "wrong extension") &
                    check(label == VynUnicodeString("Directories:"), "catalog text not found") &
                    check(dialog.find("Find what:") != std::string::npos, "resource texts not found");
    if (!ok) std::fprintf(stderr, "%s\n", dialog.c_str());
    return ok ? 0 : 1;
}
