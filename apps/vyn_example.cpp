// A small application using the library: a document window with a text editor, the
// find dialog opened on it and worked as a user would, then the default file
// filters of a few extensions. It prints what it does and what the user sees.
#include <cstdio>
#include <cstdlib>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgFindAndReplace.h"
#include "VynDlgRender.h"
#include "VynDlgServices.h"
#include "VynDlgStandardModule.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"

namespace {

// Tab pages count from 0: Find is 0, Replace 1 and Go To 2.
constexpr int gotoPage = 2;

// The rendered text lives until the end of the printf statement, so the pointer from c_str() is
// valid there.
void show(const char* what, VynDialog& window) {
    std::printf("%s\n%s\n\n", what, VynDlgRender(window).c_str());
}

// The end of a selection is exclusive, while SubString takes a length: 16 to 19 gives a length of
// 3.
void printSelection(const VynDlgEditor& editor) {
    int start = 0, end = 0;
    editor.GetSelection(start, end);
    const VynUnicodeString selected = editor.GetText().SubString(start, end - start);
    std::printf("Editor selection: %d to %d \"%s\"\n\n", start, end, selected.ConvertToChar());
}

// On a missing widget this prints its path and returns null, which the callers pass straight on to
// VynUser.
template <class Widget> Widget* widget(VynDialog* dialog, const char* namePath) {
    Widget* found = VynDlgFind<Widget>(dialog, namePath);
    if (!found) std::printf("(no widget %s)\n", namePath);
    return found;
}

void findWord(VynDlgFindAndReplace* dialog, VynDlgEditor& editor, const char* word) {
    std::printf("Typing \"%s\" into Find what, then pressing Find Next.\n", word);
    VynUser::Type(widget<VynDlgEditor>(dialog, "pageFind/findFind"), word);
    VynUser::Press(widget<VynDlgPushButton>(dialog, "pageFind/next"));
    printSelection(editor);
    show("The find dialog now:", *dialog);
}

// The line number counts from 1 and is typed as text, the way a user enters it.
void gotoLine(VynDlgFindAndReplace* dialog, VynDlgEditor& editor, int line) {
    std::printf("Selecting the Go To page, asking for line %d and pressing Go To.\n", line);
    VynUser::SelectTab(widget<VynDlgTabContainer>(dialog, "container"), gotoPage);
    VynUser::Type(widget<VynDlgEditor>(dialog, "pageGoto/line"), VynUnicodeString().BuildFromNum(line));
    VynUser::Press(widget<VynDlgPushButton>(dialog, "pageGoto/go"));
    printSelection(editor);
    show("The Go To page:", *dialog);
}

// The repeated "txt" shows that neighbouring duplicates are dropped. ComputeDefaultFilters does
// this in `extensions` itself, so that list is changed by the call.
void printDefaultFilters() {
    VynListValVynUnicodeString extensions, descriptions, patterns;
    for (const char* extension : {"txt", "txt", "csv"})
        extensions.Append(extension);
    const int rows = VynDlgServices::ComputeDefaultFilters(extensions, descriptions, patterns, 1);
    std::printf("Default file filters for txt, txt, csv: %d rows\n", rows);
    // These lists are indexed from 1, so the last row is `rows` itself.
    for (int row = 1; row <= rows; ++row)
        std::printf("  %-24s %s\n", descriptions[row].ConvertToChar(), patterns[row].ConvertToChar());
}

} // namespace

int main() {
    std::printf("VynDlgStandard loaded: marker %d\n\n", TORVALIX_Pela2_INTERNAL_VynDlgStandard());
    // This is set before the dialog below is made; the last argument lets it replace a value
    // inherited from the environment.
    setenv("VynDlgFindAndReplaceNew", "1", 1); // the extended layout, with the search range row

    VynInteractiveApplication application("VynExample");
    auto* document = new VynDlgDocument(&application, "document", 0);
    document->SetTitle("Notes");
    auto* editor = new VynDlgEditor(document, "editor", VynDlgEditorMultiLine | VynDlgEditorLineOriented);
    editor->SetText("The quick brown fox\njumps over\nthe lazy dog.\nA fox again.", 0);
    editor->SetGridConstraints(0, 0, 1, 1, 30);
    document->SetVisibility(VynDlgShow);
    show("The document window:", *document);

    auto* dialog = new VynDlgFindAndReplace(editor, "findAndReplace", 0);
    dialog->SetVisibility(VynDlgShow);
    show("The find dialog, opened on the editor:", *dialog);

    // The word stands in the first and last lines of the text, so the second search has another
    // match to move on to.
    findWord(dialog, *editor, "fox");
    findWord(dialog, *editor, "fox");
    gotoLine(dialog, *editor, 3);

    std::printf("Closing the find dialog.\n\n");
    VynUser::Close(dialog);
    // After this step `dialog` must not be used any more.
    application.RunLoopStep(); // the closed dialog goes away here

    printDefaultFilters();
    // The document is deleted while the application, a local of main, still exists; the
    // application is destroyed only on return.
    delete document;
    return 0;
}
