#include "VynDlgControl.h"
#include "VynTextSearch.h"
#include "l_VynDlgFindAndReplace.h"
#include "l_VynDlgFindAndReplacePage.h"

// Replaces the selection when it is an occurrence of the find-what text, then
// finds the next occurrence. The editor's text is edited where it is.
void l_VynDlgFindAndReplace::onReplaceOne(VynCommand* sender, VynNotification* notification, void* editor) {
    if (!editor || !_editor || !_findReplace || !_matchCaseReplace || !_replaceReplace) return;
    const VynUnicodeString pattern = _findReplace->GetText();
    const VynUnicodeString replacement = _replaceReplace->GetText();
    int start = 0, end = 0;
    _editor->GetSelection(start, end);
    if (pattern.IsEmpty()) return;
    const std::u16string_view selected = _editor->GetUnits(start, end - start);
    const VynTextSearch& search = searchFor(pattern, _matchCaseReplace->GetState() == VynDlgStateOff);
    if (selected != replacement.View() && search.Matches(selected)) {
        _editor->ReplaceText(start, end, replacement, 1);
        _editor->SetSelection(start, start + replacement.GetLengthInChar());
    }
    onFindNext(sender, notification, editor);
}

// Replaces every occurrence over the search range (the whole text, or the lines of
// the range), as one change of the editor that notifies and holds only the
// replacements; the change is made even when nothing is found. A pattern with a
// break is found only in the whole text, with case: it is in no line.
void l_VynDlgFindAndReplace::onReplaceAll(VynCommand*, VynNotification*, void* editor) {
    if (!editor || !_editor || !_findReplace || !_replaceReplace) return;
    const VynUnicodeString pattern = _findReplace->GetText();
    const VynUnicodeString replacement = _replaceReplace->GetText();
    const bool inRange = _currentReplace && _currentReplace->GetState() == VynDlgStateOn;
    const int caseState = _matchCaseReplace ? _matchCaseReplace->GetState() : 0;
    const bool wholeText = !inRange && caseState == VynDlgStateOn;
    const int count = _editor->GetLineCount();
    int first = 0, last = count;
    if (_extendedLayout && inRange) {
        if (_fromLine > 0 && _fromLine <= count && _fromLine <= _toLine) first = _fromLine - 1;
        if (_toLine > 0 && _toLine <= count && _toLine >= _fromLine) last = _toLine;
    }
    int start = 0, end = 0;
    _editor->GetSelection(start, end);
    const int from = first < last ? _editor->GetLineStart(first) : 0;
    const int to = first < last ? _editor->GetLineStart(last - 1) + _editor->GetLineLength(last - 1) : 0;
    const bool searched = wholeText || VynFindLineBreak(pattern.View(), 0) == VynTextSearch::npos;
    _editor->ReplaceAll(searchFor(pattern, caseState == VynDlgStateOff), replacement, from,
                        searched ? to : from, 1);
    // The whole text keeps the user's selection; a search over lines ends at the top.
    if (wholeText)
        _editor->SetSelection(start, end);
    else
        _editor->SetSelection(0, 0);
}
