#include "VynDlgControl.h"
#include "VynTextSearch.h"
#include "l_VynDlgFindAndReplace.h"
#include "l_VynDlgFindAndReplacePage.h"

namespace {
// The editor's text, handed over: the editor keeps none of it, so that the copy
// returned is the only one (unless the application holds another) and is edited
// in place. Nothing is notified.
VynUnicodeString takeText(VynDlgEditor& editor) {
    const VynUnicodeString text = editor.GetText();
    editor.SetText(VynUnicodeString(), 0);
    return text;
}

// Splices lines [first, last) of the editor, their occurrences replaced, into its
// text, when there was one: the cost follows the lines. A pattern without a break
// is never found across one, so the lines are searched together as they stand in
// the text; a pattern with a break is in no line.
void replaceInLines(VynDlgEditor& editor, int first, int last, const VynTextSearch& search,
                    std::u16string_view pattern, const VynUnicodeString& replacement) {
    if (first >= last || VynFindLineBreak(pattern, 0) != VynTextSearch::npos) return;
    const int start = editor.GetLineStart(first);
    const int end = editor.GetLineStart(last - 1) + editor.GetLineLength(last - 1);
    VynUnicodeString lines = editor.GetText().SubString(start, end - start);
    if (lines.ReplaceAll(search, replacement, 0, end - start) > 0) editor.ReplaceText(start, end, lines, 0);
}
} // namespace

// Replaces the selection when it is an occurrence of the find-what text, then
// finds the next occurrence. The editor's text is edited where it is.
void l_VynDlgFindAndReplace::onReplaceOne(VynCommand* sender, VynNotification* notification, void* editor) {
    if (!editor || !_editor || !_findReplace || !_matchCaseReplace || !_replaceReplace) return;
    const VynUnicodeString pattern = _findReplace->GetText();
    const VynUnicodeString replacement = _replaceReplace->GetText();
    int start = 0, end = 0;
    _editor->GetSelection(start, end);
    if (pattern.IsEmpty()) return;
    bool occurrence = false;
    {
        // The copy of the text goes before the edit, which then needs no copy of its own.
        const VynUnicodeString text = _editor->GetText();
        const std::u16string_view selected = start < end ? text.View().substr(start, end - start) : u"";
        const VynTextSearch& search = searchFor(pattern, _matchCaseReplace->GetState() == VynDlgStateOff);
        occurrence = selected != replacement.View() && search.Matches(selected);
    }
    if (occurrence) {
        _editor->ReplaceText(start, end, replacement, 1);
        _editor->SetSelection(start, start + replacement.GetLengthInChar());
    }
    onFindNext(sender, notification, editor);
}

// Replaces every occurrence: in the whole text at once when case counts and no
// range applies, otherwise line by line over the search range. The whole text is
// edited in place, the lines of a range are spliced into it: the cost follows
// what is replaced.
void l_VynDlgFindAndReplace::onReplaceAll(VynCommand*, VynNotification*, void* editor) {
    if (!editor || !_editor || !_findReplace || !_replaceReplace) return;
    const VynUnicodeString pattern = _findReplace->GetText();
    const VynUnicodeString replacement = _replaceReplace->GetText();
    const bool inRange = _currentReplace && _currentReplace->GetState() == VynDlgStateOn;
    const int caseState = _matchCaseReplace ? _matchCaseReplace->GetState() : 0;
    if (!inRange && caseState == VynDlgStateOn) {
        // Setting the text moves the caret; the selection stays where the user left it.
        int start = 0, end = 0;
        _editor->GetSelection(start, end);
        VynUnicodeString text = takeText(*_editor);
        text.ReplaceAll(pattern, replacement);
        _editor->SetText(text, 1);
        _editor->SetSelection(start, end);
        return;
    }
    const int count = _editor->GetLineCount();
    int first = 0, last = count;
    if (_extendedLayout && inRange) {
        if (_fromLine > 0 && _fromLine <= count && _fromLine <= _toLine) first = _fromLine - 1;
        if (_toLine > 0 && _toLine <= count && _toLine >= _fromLine) last = _toLine;
    }
    // An empty pattern is never found: every line stays as it is.
    const VynTextSearch& search = searchFor(pattern, caseState == VynDlgStateOff);
    if (first == 0 && last == count && count > 0) {
        // Written back as lines, an emptied single line stays a line.
        VynUnicodeString text = takeText(*_editor);
        if (VynFindLineBreak(pattern.View(), 0) == VynTextSearch::npos)
            text.ReplaceAll(search, replacement, 0, text.GetLengthInChar());
        _editor->SetLine(text, -1);
    } else {
        replaceInLines(*_editor, first, last, search, pattern.View(), replacement);
    }
    _editor->SetSelection(0, 0);
}
