#include "EditorHistory.h"

namespace {

// The characters the steps may hold together (beyond the last step).
constexpr long historyBudget = 1L << 25;
constexpr long charactersPerEdit = 6; // an edit's place and lengths, counted as characters

// One replacement without a line break: what typing and deleting make.
bool typed(const VynDlgEditorChange& change) { return change.edits.size() == 1 && !change.breaks; }

} // namespace

long EditorHistory::Step::Size() const {
    return change.removed.GetLengthInChar() + charactersPerEdit * static_cast<long>(change.edits.size());
}

EditorHistory::EditorHistory(VynDlgEditor& editor) : _editor(editor), _seenRevision(editor.GetRevision()) {}

void EditorHistory::Record(Joining joining) {
    std::vector<const VynDlgEditorChange*> changes;
    const bool known = _editor.GetChangesSince(_seenRevision, changes);
    _seenRevision = _editor.GetRevision();
    if (!known) return Forget();
    for (const VynDlgEditorChange* change : changes)
        if (!change->edits.empty()) Take(*change, joining);
    KeepWithinBudget();
}

void EditorHistory::Take(const VynDlgEditorChange& change, Joining joining) {
    for (const Step& dropped : _redo)
        _held -= dropped.Size();
    _redo.clear();
    _state = ++_lastState;
    if (joining != Joining::Typing || !Joined(change)) {
        _undo.push_back({_state, change});
        _held += _undo.back().Size();
    }
    _mayJoin = joining == Joining::Typing;
}

// Typing after the previous typing, Backspace before the previous deletion and
// Delete at its place make one step with it.
bool EditorHistory::Joined(const VynDlgEditorChange& change) {
    if (!_mayJoin || _undo.empty() || !typed(change) || !typed(_undo.back().change)) return false;
    VynDlgEditorChange& last = _undo.back().change;
    VynDlgEditorEdit& joined = last.edits.front();
    const VynDlgEditorEdit& edit = change.edits.front();
    const bool typing = edit.removedLength == 0 && joined.removedLength == 0;
    const bool deleting = edit.insertedLength == 0 && joined.insertedLength == 0;
    if (typing && edit.start == joined.start + joined.insertedLength) {
        joined.insertedLength += edit.insertedLength;
    } else if (deleting && edit.start + edit.removedLength == joined.start) {
        last.removed = change.removed + last.removed;
        joined.start = edit.start;
        joined.removedLength += edit.removedLength;
    } else if (deleting && edit.start == joined.start) {
        last.removed.Append(change.removed);
        joined.removedLength += edit.removedLength;
    } else {
        return false;
    }
    _undo.back().state = _state; // the step now leads to another text
    _held += change.removed.GetLengthInChar();
    return true;
}

bool EditorHistory::Undo() { return Replay(_undo, _redo); }
bool EditorHistory::Redo() { return Replay(_redo, _undo); }

// The newest step of `from` taken back; the editor's change that does it is the
// step `to` gets, leading to the same state. The caret goes where the change was.
bool EditorHistory::Replay(std::vector<Step>& from, std::vector<Step>& to) {
    Record();
    if (from.empty()) return false;
    const Step step = std::move(from.back());
    from.pop_back();
    _held -= step.Size();
    const std::vector<VynDlgEditorEdit> inverse = step.change.Inverse();
    _editor.ReplaceRanges(inverse, step.change.removed.View(), 0);
    const VynDlgEditorEdit& first = inverse.front();
    const int caret = inverse.size() == 1 ? first.start + first.insertedLength : first.start;
    _editor.SetSelection(caret, caret);
    std::vector<const VynDlgEditorChange*> made;
    _seenRevision = _editor.GetRevision();
    if (!_editor.GetChangesSince(_seenRevision - 1, made) || made.empty()) {
        Forget();
        return true;
    }
    to.push_back({step.state, *made.back()});
    _held += to.back().Size();
    _state = &from == &_undo ? (_undo.empty() ? _bottom : _undo.back().state) : step.state;
    _mayJoin = false;
    return true;
}

// What the history never saw cannot be undone, nor anything before it.
void EditorHistory::Forget() {
    _undo.clear();
    _redo.clear();
    _held = 0;
    _mayJoin = false;
    _state = _bottom = ++_lastState;
}

// What is typed after the save is a step of its own, so that undoing it comes back
// to the saved text.
void EditorHistory::MarkSaved() {
    Record();
    _saved = _state;
    _mayJoin = false;
}

bool EditorHistory::Modified() const { return _editor.GetRevision() != _seenRevision || _state != _saved; }

void EditorHistory::KeepWithinBudget() {
    std::size_t forgotten = 0;
    while (_held > historyBudget && forgotten + 1 < _undo.size()) {
        _bottom = _undo[forgotten].state;
        _held -= _undo[forgotten++].Size();
    }
    _undo.erase(_undo.begin(), _undo.begin() + static_cast<std::ptrdiff_t>(forgotten));
}
