#include <algorithm>
#include <utility>

#include "VynDlgControl.h"
#include "l_VynDlgFindAndReplace.h"
#include "l_VynDlgFindAndReplacePage.h"

namespace {
// The position of the first break at or after `position`, or -1. The editor's
// breaks are its only "\r\n": that break ends the position's line, or the next
// line when the position cuts a break in two.
int firstBreakFrom(const VynDlgEditor& editor, int position) {
    for (int line = editor.GetLineIndex(position); line >= 0 && line + 1 < editor.GetLineCount(); ++line) {
        const int lineEnd = editor.GetLineStart(line) + editor.GetLineLength(line);
        if (lineEnd >= position) return lineEnd;
    }
    return -1;
}
} // namespace

// The number of lines that start at or before `position`: its line, from 1.
int l_VynDlgFindAndReplace::currentLine(int position) {
    return _editor ? _editor->GetLineIndex(position) + 1 : 0;
}

// The first position of `line` (clamped to the editor's lines) and the end of its
// text, without the break.
void l_VynDlgFindAndReplace::currentPos(int line, int* start, int* end) {
    if (!_editor || !start || !end) return;
    const int index = std::clamp(line, 1, std::max(_editor->GetLineCount(), 1)) - 1;
    *start = _editor->GetLineStart(index);
    *end = *start + _editor->GetLineLength(index);
}

void l_VynDlgFindAndReplace::rangePositions(int* start, int* end) {
    int unused = 0;
    currentPos(_fromLine, start, &unused);
    currentPos(_toLine, &unused, end);
}

// 1 when the page searches only the lines of the search range.
unsigned char l_VynDlgFindAndReplace::getSearchInAlltext(int page) {
    const VynDlgRadioButton* current = VynDlgForPage(page, _currentFind, _currentReplace);
    return current && current->GetState() == VynDlgStateOn;
}

// The lines of the recorded selection; its end is the position after the last
// selected character.
void l_VynDlgFindAndReplace::majFromTo(int page) {
    VynDlgEditor* from = VynDlgForPage(page, _fromFind, _fromReplace);
    VynDlgEditor* to = VynDlgForPage(page, _toFind, _toReplace);
    if (!from || !to) return;
    setRange(from, currentLine(_selectionStart), to, currentLine(_selectionEnd - 1));
}

// Presets `field` from a one-line selection; 0 when the selection spans lines.
unsigned char l_VynDlgFindAndReplace::updateFindWhat(VynDlgEditor* field) {
    if (!_editor) return 1;
    int start = 0, end = 0;
    _editor->GetSelection(start, end);
    // A selection from the top of the text counts as none.
    if (start == 0 || end == 0 || start > end) return 1;
    const int lineBreak = firstBreakFrom(*_editor, start);
    const bool breakSelected = lineBreak != -1 && lineBreak + VynDlgLineBreakLength <= end;
    if (breakSelected && lineBreak + VynDlgLineBreakLength != end) return 0;
    if (field)
        field->SetText(_editor->GetText().SubString(start, (breakSelected ? lineBreak : end) - start), 0);
    return 1;
}

void l_VynDlgFindAndReplace::onSelectionChanged(VynCommand* sender, VynNotification*, void* editor) {
    if (!editor || !sender || !_editor || !_container) return;
    if (!sender->IsAKindOf(VynDlgRadioButton::ClassName())) return;
    const int page = _container->GetSelectedPage();
    VynDlgRadioButton* all = VynDlgForPage(page, _allFind, _allReplace);
    VynDlgEditor* from = VynDlgForPage(page, _fromFind, _fromReplace);
    VynDlgEditor* to = VynDlgForPage(page, _toFind, _toReplace);
    // Both radios of a page emit when one is checked; the all-lines one decides.
    if (!all || sender != all || !from || !to) return;
    if (all->GetState() == VynDlgStateOn) {
        showAllLines(from, to);
        _editor->SetSelection(0, 0);
        return;
    }
    from->SetSensitivity(VynDlgEnable);
    to->SetSensitivity(VynDlgEnable);
    int start = 0, end = 0;
    _editor->GetSelection(start, end);
    setRange(from, currentLine(start), to, currentLine(end));
}

// Selects in the editor the lines typed into the from and to fields.
void l_VynDlgFindAndReplace::onEditFromOrTo(VynCommand* sender, VynNotification*, void* editor) {
    if (!editor || !sender || !_editor || !_container) return;
    if (!sender->IsAKindOf(VynDlgEditor::ClassName())) return;
    const int page = _container->GetSelectedPage();
    VynDlgEditor* from = VynDlgForPage(page, _fromFind, _fromReplace);
    VynDlgEditor* to = VynDlgForPage(page, _toFind, _toReplace);
    if (!from || !to || (sender != from && sender != to)) return;
    _fromLine = from->GetIntegerValue();
    _toLine = to->GetIntegerValue();
    if (_toLine < _fromLine) std::swap(_fromLine, _toLine); // the fields keep what was typed
    int start = 0, end = 0;
    rangePositions(&start, &end);
    _editor->SetSelection(start, end);
}

void l_VynDlgFindAndReplace::setRange(VynDlgEditor* fromField, int fromLine, VynDlgEditor* toField,
                                      int toLine) {
    _fromLine = fromLine;
    _toLine = toLine;
    fromField->SetIntegerValue(fromLine, 0);
    toField->SetIntegerValue(toLine, 0);
}

// The whole text as the range, shown in fields the user cannot change.
void l_VynDlgFindAndReplace::showAllLines(VynDlgEditor* fromField, VynDlgEditor* toField) {
    fromField->SetSensitivity(VynDlgDisable);
    toField->SetSensitivity(VynDlgDisable);
    const int count = _editor ? _editor->GetLineCount() : 0;
    setRange(fromField, count > 0 ? 1 : 0, toField, count);
}
