#pragma once
#include <cstdio>

#include "VynApplication.h"
#include "VynDlgFindAndReplace.h"

// The application's editor over a short text and the find dialog on it, for the
// examples that show the dialog to a person; the document window owns both.
struct NotesWithFind {
    explicit NotesWithFind(VynInteractiveApplication& application) : document(&application, "document", 0) {
        editor = new VynDlgEditor(&document, "editor", VynDlgEditorMultiLine);
        editor->SetText("The quick brown fox jumps over the lazy dog.", 0);
        dialog = new VynDlgFindAndReplace(editor, "findAndReplace", VynDlgFindAndReplaceFirstPageFind);
    }

    // What the dialog found last: the editor's selection.
    void PrintFound() const {
        int start = 0, end = 0;
        editor->GetSelection(start, end);
        std::printf("selected %d to %d: \"%s\"\n", start, end,
                    editor->GetText().SubString(start, end - start).ConvertToChar());
    }

    VynDlgDocument document;
    VynDlgEditor* editor = nullptr;
    VynDlgFindAndReplace* dialog = nullptr;
};
