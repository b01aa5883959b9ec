#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "VynCommand.h"

class EditorHistory;
class Gallery;
class VynDlgEditor;
class VynDlgFindAndReplace;

// The find, replace and go-to-line dialog of the gallery's editor. It is opened in
// the extended layout (whole word, line range) when that fits the terminal, and the
// gallery tells what the dialog itself does not: how many occurrences Replace all
// replaced, and why Go To did not go to the line typed.
class FindDialog : public VynCommand {
public:
    using Note = std::function<void(const std::string&)>; // a line of the document's status
    FindDialog(Gallery& gallery, VynDlgEditor& editor, EditorHistory& history, Note note);

    // The dialog on `page`, built and shown, as wide as `columns` at most (0: no
    // limit); the toolkit destroys it when it closes.
    VynDlgFindAndReplace* Open(std::uint64_t page, int columns);
    // The dialog worked until it is closed. When the terminal is resized past the
    // extended layout's width, it is made again in the layout that fits, with the
    // page, the texts and the checks the person gave it.
    void Work(std::uint64_t page);

private:
    bool ExtendedFits(int columns);
    void ReplaceAllCB(VynCommand*, VynNotification*, void* dialog);
    void GotoCB(VynCommand*, VynNotification*, void* dialog);

    Gallery& _gallery;
    VynDlgEditor& _editor;
    EditorHistory& _history;
    Note _note;
    int _extendedWidth = -1; // measured once
};
