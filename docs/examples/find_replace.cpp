// The find, replace and go-to-line dialog on an application's editor: find a
// word, replace it everywhere, go to a line, and save the dialog's state.
#include <cstdio>

#include "ScriptedUser.h"
#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgFindAndReplace.h"
#include "VynDlgUser.h"
#include "VynMarshal.h"

namespace {

void printSelection(const VynDlgEditor& editor) {
    int start = 0, end = 0;
    editor.GetSelection(start, end);
    std::printf("selected %d to %d: \"%s\"\n", start, end,
                editor.GetText().SubString(start, end - start).ConvertToChar());
}

} // namespace

int main() {
    VynInteractiveApplication application("Notes");
    // The host window and the editor: multi-line (required) and line-oriented (the
    // Go To page is made only for such an editor).
    auto* document = new VynDlgDocument(&application, "document", 0);
    auto* editor = new VynDlgEditor(document, "editor", VynDlgEditorMultiLine | VynDlgEditorLineOriented);
    editor->SetText("The quick brown fox\njumps over the lazy dog.\nThe fox runs.", 0);
    document->SetVisibility(VynDlgShow);

    // The dialog is a child of the editor; the style picks the page shown first.
    auto* dialog = new VynDlgFindAndReplace(editor, "findAndReplace", VynDlgFindAndReplaceFirstPageFind);
    dialog->SetVisibility(VynDlgShow); // builds the pages; the dialog is modeless

    // What the user does: type "fox" and press Find Next.
    VynUser::Type(VynDlgFind<VynDlgEditor>(dialog, "pageFind/findFind"), "fox");
    VynUser::Press(VynDlgFind<VynDlgPushButton>(dialog, "pageFind/next"));
    printSelection(*editor); // the result is the editor's selection

    // Replace every "fox" with "cat" on the Replace page.
    VynUser::SelectTab(VynDlgFind<VynDlgTabContainer>(dialog, "container"), 1);
    VynUser::Type(VynDlgFind<VynDlgEditor>(dialog, "pageReplace/findReplace"), "fox");
    VynUser::Type(VynDlgFind<VynDlgEditor>(dialog, "pageReplace/replaceReplace"), "cat");
    VynUser::Press(VynDlgFind<VynDlgPushButton>(dialog, "pageReplace/replaceAll"));
    std::printf("text: %s\n", editor->GetText().ConvertToChar());

    // A word that is not there: the dialog tells so in a modal message box.
    ScriptedUser user;
    user.Then([](VynDlgWindow& box) {
        std::printf("message box: %s\n", static_cast<VynDlgNotify&>(box).GetMessage().ConvertToChar());
        return static_cast<int>(VynDlgResultOK);
    });
    VynUser::SelectTab(VynDlgFind<VynDlgTabContainer>(dialog, "container"), 0);
    VynUser::Type(VynDlgFind<VynDlgEditor>(dialog, "pageFind/findFind"), "wolf");
    VynUser::Press(VynDlgFind<VynDlgPushButton>(dialog, "pageFind/next"));

    // Go to line 2: the line is selected.
    VynUser::SelectTab(VynDlgFind<VynDlgTabContainer>(dialog, "container"), 2);
    VynUser::Type(VynDlgFind<VynDlgEditor>(dialog, "pageGoto/line"), "2");
    VynUser::Press(VynDlgFind<VynDlgPushButton>(dialog, "pageGoto/go"));
    printSelection(*editor);

    // The saved state: the editor's whole text first, then the dialog's own.
    VynMarshal state;
    dialog->GetDialogLetter()->SaveState(nullptr, state);
    std::printf("saved state: %zu bytes\n", state.Bytes().size());
    delete document; // the dialog goes with the editor it was opened on
}
