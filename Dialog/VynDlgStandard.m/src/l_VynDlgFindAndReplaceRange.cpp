#include <utility>

#include "VynDlgControl.h"
#include "VynDlgStandardModule.h"
#include "l_VynDlgFindAndReplace.h"
#include "l_VynDlgFindAndReplacePage.h"

// The number of lines that start at or before `position`: its line, from 1.
int l_VynDlgFindAndReplace::currentLine(int position) {
    if (!_editor) return 0;
    const int count = _editor->GetLineCount();
    int lineStart = 0;
    int line = 0;
    while (line < count && lineStart <= position) {
        lineStart += VynDlgLineLength(*_editor, line) + VynDlgLineBreakLength;
        ++line;
    }
    return line;
}

// The first position of `line` (clamped to the editor's lines) and the end of its
// text, without the break.
void l_VynDlgFindAndReplace::currentPos(int line, int* start, int* end) {
    if (!_editor || !start || !end) return;
    const int count = _editor->GetLineCount();
    *start = 0;
    int used = 1;
    for (; used < count && used < line; ++used)
        *start += VynDlgLineLength(*_editor, used - 1) + VynDlgLineBreakLength;
    *end = *start + VynDlgLineLength(*_editor, used - 1);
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
    VynUnicodeString selected = _editor->GetText().SubString(start, end - start);
    const int length = selected.GetLengthInChar();
    const int lineBreak = selected.SearchSubString(VynDlgLineBreak(), 0, 1);
    if (lineBreak != -1 && lineBreak != length - VynDlgLineBreakLength) return 0;
    if (lineBreak != -1) selected = selected.SubString(0, lineBreak);
    if (field) field->SetText(selected, 0);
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
