#include "EditorHistory.h"

#include <algorithm>

#include "VynDlgEditor.h"

namespace {

// A change larger than this keeps the whole texts rather than copies of its parts.
constexpr int wholeStepFrom = 1 << 16;
// The characters the steps may hold together (beyond the last step).
constexpr long historyBudget = 1L << 25;

int lengthOf(const VynUnicodeString& text) { return text.GetLengthInChar(); }

bool holdsBreak(const VynUnicodeString& text) {
    const std::u16string_view units = text.View();
    return units.find_first_of(u"\r\n") != std::u16string_view::npos;
}

} // namespace

TextChange ChangeBetween(const VynUnicodeString& before, const VynUnicodeString& after) {
    const std::u16string_view a = before.View(), b = after.View();
    const std::size_t shorter = std::min(a.size(), b.size());
    const std::size_t prefix = static_cast<std::size_t>(
        std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(shorter), b.begin()).first -
        a.begin());
    const std::size_t suffix = static_cast<std::size_t>(
        std::mismatch(a.rbegin(), a.rbegin() + static_cast<std::ptrdiff_t>(shorter - prefix), b.rbegin())
            .first -
        a.rbegin());
    return {static_cast<int>(prefix), static_cast<int>(a.size() - suffix),
            static_cast<int>(b.size() - suffix)};
}

EditorHistory::EditorHistory(VynDlgEditor& editor)
    : _editor(editor), _recorded(editor.GetText()), _stateRevision(editor.GetRevision()) {}

EditorHistory::Step EditorHistory::StepBetween(const VynUnicodeString& before,
                                               const VynUnicodeString& after) {
    const TextChange change = ChangeBetween(before, after);
    if (std::max(change.beforeEnd, change.afterEnd) - change.start > wholeStepFrom)
        return {0, change.start, before, after, true};
    return {0, change.start, before.SubString(change.start, change.beforeEnd - change.start),
            after.SubString(change.start, change.afterEnd - change.start), false};
}

void EditorHistory::Record(Joining joining) {
    const VynUnicodeString text = _editor.GetText();
    _stateRevision = _editor.GetRevision();
    if (text.View().data() == _recorded.View().data() && lengthOf(text) == lengthOf(_recorded)) return;
    Step step = StepBetween(_recorded, text);
    _recorded = text;
    if (!step.whole && step.before.IsEmpty() && step.after.IsEmpty()) return;
    for (const Step& dropped : _redo)
        _held -= dropped.Size();
    _redo.clear();
    _state = ++_lastState;
    if (joining != Joining::Typing || !Joined(step)) {
        step.state = _state;
        _held += step.Size();
        _undo.push_back(std::move(step));
    }
    _mayJoin = joining == Joining::Typing;
    KeepWithinBudget();
}

// What is typed after the save is a step of its own, so that undoing it comes back
// to the saved text.
void EditorHistory::MarkSaved() {
    Record();
    _saved = _state;
    _mayJoin = false;
}

bool EditorHistory::Modified() const { return _editor.GetRevision() != _stateRevision || _state != _saved; }

// Typing after the previous typing, Backspace before the previous deletion and
// Delete at its place make one step with it.
bool EditorHistory::Joined(const Step& step) {
    if (!_mayJoin || _undo.empty() || step.whole || _undo.back().whole || holdsBreak(step.before) ||
        holdsBreak(step.after))
        return false;
    Step& last = _undo.back();
    const bool typing = step.before.IsEmpty() && last.before.IsEmpty();
    const bool deleting = step.after.IsEmpty() && last.after.IsEmpty();
    if (typing && step.start == last.start + lengthOf(last.after))
        last.after.Append(step.after);
    else if (deleting && step.start + lengthOf(step.before) == last.start) {
        last.before = step.before + last.before;
        last.start = step.start;
    } else if (deleting && step.start == last.start)
        last.before.Append(step.before);
    else
        return false;
    last.state = _state; // the step now leads to another text
    _held += step.Size();
    return true;
}

bool EditorHistory::Undo() { return Replay(_undo, _redo, true); }
bool EditorHistory::Redo() { return Replay(_redo, _undo, false); }

// The last step of `from` applied and moved to `to`.
bool EditorHistory::Replay(std::vector<Step>& from, std::vector<Step>& to, bool backwards) {
    Record();
    if (from.empty()) return false;
    to.push_back(std::move(from.back()));
    from.pop_back();
    Apply(to.back(), backwards);
    _state = !backwards ? to.back().state : _undo.empty() ? _bottom : _undo.back().state;
    _stateRevision = _editor.GetRevision();
    return true;
}

// Puts the text of one side of the step back; the caret goes where the change was.
void EditorHistory::Apply(const Step& step, bool backwards) {
    const VynUnicodeString& from = backwards ? step.after : step.before;
    const VynUnicodeString& to = backwards ? step.before : step.after;
    if (step.whole) {
        _editor.SetText(to, 0);
        _editor.SetSelection(step.start, step.start);
    } else {
        _editor.ReplaceText(step.start, step.start + lengthOf(from), to, 0);
        const int caret = step.start + lengthOf(to);
        _editor.SetSelection(caret, caret);
    }
    _recorded = _editor.GetText();
    _mayJoin = false;
}

void EditorHistory::KeepWithinBudget() {
    std::size_t forgotten = 0;
    while (_held > historyBudget && forgotten + 1 < _undo.size()) {
        _bottom = _undo[forgotten].state;
        _held -= _undo[forgotten++].Size();
    }
    _undo.erase(_undo.begin(), _undo.begin() + static_cast<std::ptrdiff_t>(forgotten));
}
