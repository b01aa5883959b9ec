#pragma once
#include <vector>

#include "VynDlgEditor.h"

/// @file
/// Undo and redo for a document's editor.

/// The undo and redo steps of an editor's text, built from the changes the editor
/// tells (VynDlgEditor::GetChangesSince): a step holds what its change removed and
/// where, never a copy of the text, so a key costs what it changes and a Replace all
/// holds its replacements. Steps past a budget of characters are forgotten, oldest
/// first, the last one always kept.
class EditorHistory {
public:
    /// An empty history of `editor`'s changes from now on, the text as it is taken
    /// as saved; the editor must outlive the history.
    explicit EditorHistory(VynDlgEditor& editor);

    /// Whether a change may join the step before it.
    enum class Joining {
        Typing, ///< typing or deleting next to the previous step joins it: one undo for a word
        Apart   ///< each change a step of its own (a paste, a replacement)
    };
    /// Takes the changes since the last call as steps; with `Typing`, characters
    /// typed or deleted next to the previous step's join it. When the editor no
    /// longer knows all those changes, the steps before them are forgotten.
    void Record(Joining joining = Joining::Typing);
    /// Records what changed since (Record), then takes the newest step back in the
    /// editor, the caret where it was; false when there is nothing to undo.
    bool Undo();
    /// As Undo, the newest undone step made again; false when there is nothing to
    /// redo. A change recorded after an undo leaves nothing to redo.
    bool Redo();

    /// The text as it is now is the one saved.
    void MarkSaved();
    /// The text differs from the one saved: it was changed since the history last
    /// looked, or the history's state is not the saved one. Undoing back to the
    /// saved text makes it unmodified again. Constant time.
    bool Modified() const;

private:
    struct Step {
        unsigned state = 0; // the text's state once the step is made
        VynDlgEditorChange change;
        long Size() const; // the characters it holds, its places counted
    };
    void Take(const VynDlgEditorChange& change, Joining joining);
    bool Joined(const VynDlgEditorChange& change);
    bool Replay(std::vector<Step>& from, std::vector<Step>& to);
    void Forget();
    void KeepWithinBudget();

    VynDlgEditor& _editor;
    std::vector<Step> _undo, _redo;
    long _held = 0; // the characters the steps hold
    bool _mayJoin = false;
    // States name the texts the steps lead to: 0 the first, each new or grown step
    // the next number. `_bottom` is the state below the oldest step kept.
    unsigned _state = 0, _lastState = 0, _bottom = 0, _saved = 0;
    unsigned _seenRevision = 0; // the editor's revision when the history last looked
};
