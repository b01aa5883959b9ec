#include "VynDlgControl.h"
#include "VynListValVynUnicodeString.h"
#include "l_VynDlgFindAndReplace.h"
#include "l_VynDlgFindAndReplacePage.h"

namespace {
VynUnicodeString lowered(VynUnicodeString text, bool ignoreCase) {
    return ignoreCase ? text.ToLower() : text;
}

// Every occurrence of `pattern` (already lowered when case is ignored) in `line`
// replaced, left to right. The search resumes after each inserted replacement,
// so a replacement holding the pattern is never searched again; as lowering keeps
// positions, that is searching the rest of the original line.
VynUnicodeString replaceInLine(const VynUnicodeString& line, const VynUnicodeString& pattern,
                               const VynUnicodeString& replacement, bool ignoreCase) {
    const VynUnicodeString compared = lowered(line, ignoreCase);
    VynUnicodeString result;
    int copied = 0;
    for (int found = compared.SearchSubString(pattern, 0, 1); found != -1;
         found = compared.SearchSubString(pattern, copied, 1)) {
        result.Append(line.SubString(copied, found - copied)).Append(replacement);
        copied = found + pattern.GetLengthInChar();
    }
    return copied == 0 ? line : result.Append(line.SubString(copied, line.GetLengthInChar()));
}
} // namespace

// Replaces the selection when it is an occurrence of the find-what text, then
// finds the next occurrence.
void l_VynDlgFindAndReplace::onReplaceOne(VynCommand* sender, VynNotification* notification, void* editor) {
    if (!editor || !_editor || !_findReplace || !_matchCaseReplace || !_replaceReplace) return;
    VynUnicodeString text = _editor->GetText();
    VynUnicodeString pattern = _findReplace->GetText();
    const VynUnicodeString replacement = _replaceReplace->GetText();
    int start = 0, end = 0;
    _editor->GetSelection(start, end);
    VynUnicodeString selected = start < end ? text.SubString(start, end - start) : VynUnicodeString();
    if (pattern.IsEmpty()) return;
    if (selected != replacement) {
        if (_matchCaseReplace->GetState() == VynDlgStateOff) {
            selected.ToLower();
            pattern.ToLower();
        }
        if (selected == pattern) {
            text = text.SubString(0, start) + replacement + text.SubString(end, text.GetLengthInChar());
            _editor->SetText(text, 1);
            _editor->SetSelection(start, start + replacement.GetLengthInChar());
        }
    }
    onFindNext(sender, notification, editor);
}

// Replaces every occurrence: in the whole text at once when case counts and no
// range applies, otherwise line by line over the search range.
void l_VynDlgFindAndReplace::onReplaceAll(VynCommand*, VynNotification*, void* editor) {
    if (!editor || !_editor || !_findReplace || !_replaceReplace) return;
    const VynUnicodeString pattern = _findReplace->GetText();
    const VynUnicodeString replacement = _replaceReplace->GetText();
    const bool inRange = _currentReplace && _currentReplace->GetState() == VynDlgStateOn;
    const int caseState = _matchCaseReplace ? _matchCaseReplace->GetState() : 0;
    if (!inRange && caseState == VynDlgStateOn) {
        VynUnicodeString text = _editor->GetText();
        text.ReplaceAll(pattern, replacement);
        // Setting the text moves the caret; the selection stays where the user left it.
        int start = 0, end = 0;
        _editor->GetSelection(start, end);
        _editor->SetText(text, 1);
        _editor->SetSelection(start, end);
        return;
    }
    // An empty pattern is never found: every line comes back unchanged.
    const bool ignoreCase = caseState == VynDlgStateOff;
    const VynUnicodeString comparedPattern = lowered(pattern, ignoreCase);
    const int count = _editor->GetLineCount();
    int first = 0, last = count;
    if (_extendedLayout && inRange) {
        if (_fromLine > 0 && _fromLine <= count && _fromLine <= _toLine) first = _fromLine - 1;
        if (_toLine > 0 && _toLine <= count && _toLine >= _fromLine) last = _toLine;
    }
    VynListValVynUnicodeString lines;
    for (int index = 0; index < count; ++index) {
        VynUnicodeString line;
        _editor->GetLine(line, index);
        if (index >= first && index < last)
            line = replaceInLine(line, comparedPattern, replacement, ignoreCase);
        lines.Append(line);
    }
    if (lines.Size() != count) return;
    _editor->ClearLine(-1);
    for (int position = 1; position <= count; ++position)
        _editor->SetLine(lines[position], -1);
    _editor->SetSelection(0, 0);
}
