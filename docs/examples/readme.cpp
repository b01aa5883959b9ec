// The README's example: the find dialog opened on an editor and worked through
// the user-action layer, then drawn as text.
#include <cstdio>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgFindAndReplace.h"
#include "VynDlgRender.h"
#include "VynDlgUser.h"

int main() {
    VynInteractiveApplication application("Notes");
    auto* document = new VynDlgDocument(&application, "document", 0);
    auto* editor = new VynDlgEditor(document, "editor", VynDlgEditorMultiLine | VynDlgEditorLineOriented);
    editor->SetText("The quick brown fox\njumps over the lazy dog.", 0);
    document->SetVisibility(VynDlgShow);

    auto* dialog = new VynDlgFindAndReplace(editor, "findAndReplace", 0);
    dialog->SetVisibility(VynDlgShow); // builds the Find, Replace and Go To pages
    VynUser::Type(VynDlgFind<VynDlgEditor>(dialog, "pageFind/findFind"), "fox");
    VynUser::Press(VynDlgFind<VynDlgPushButton>(dialog, "pageFind/next"));

    int start = 0, end = 0;
    editor->GetSelection(start, end); // 16 to 19: "fox"
    std::printf("%s\nfound at %d\n", VynDlgRender(*dialog).c_str(), start);
    delete document; // the dialog goes with the editor it was opened on
}
