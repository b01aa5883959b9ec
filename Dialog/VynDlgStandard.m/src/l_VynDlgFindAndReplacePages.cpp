#include <cstdint>

#include "VynDlgControl.h"
#include "l_VynDlgFindAndReplace.h"
#include "l_VynDlgFindAndReplacePage.h"

namespace {
constexpr std::uint64_t pageStyle = 1;
constexpr std::uint64_t frameStyle = VynDlgFrameStandard;
constexpr std::uint64_t directionStyle = 1;
constexpr std::uint64_t integerFieldStyle = VynDlgEditorIntegerField;
constexpr std::uint64_t repeatStyle = VynDlgPushButtonRepeat;
constexpr int justified = 30;
constexpr int rangeJustified = 126;
constexpr int findWhatWidth = 20;
constexpr int lineWidth = 22;
constexpr int rangeWidth = 6;

// The fields stand in the order SetGridConstraints takes them, with the column span before the row
// span: {0, 2, 1, 2, justified} is row 0, column 2, one column wide and two rows high.
struct Cell {
    int row, column, columnSpan, rowSpan, justification;
};

constexpr Cell at(int row, int column, int justification = justified) {
    return {row, column, 1, 1, justification};
}

// A widget owned by `parent` and left out of the toolkit's saved state: the letter
// saves the editor's text itself. Nothing is made under a parent that is missing.
template <class Widget, class Parent>
Widget* make(Parent* parent, const VynString& name, std::uint64_t style) {
    if (!parent) return nullptr;
    auto* widget = new Widget(parent, name, style);
    if (widget && widget->GetLetterObject()) widget->GetLetterObject()->SetNoSaveState(1);
    return widget;
}

// Places the new widget in its parent's grid. The tab pages use the form without a cell and get no
// constraints.
template <class Widget, class Parent>
Widget* make(Parent* parent, const VynString& name, std::uint64_t style, Cell cell) {
    auto* widget = make<Widget>(parent, name, style);
    if (widget)
        widget->SetGridConstraints(cell.row, cell.column, cell.columnSpan, cell.rowSpan, cell.justification);
    return widget;
}

// `rows` and `columns` spell each grid line from 0: 's' stretches, 'f' is fixed.
void setResizing(VynDialog* widget, const char* rows, const char* columns) {
    // The end of the string ends the loop, so grid lines beyond it are left as they are. "ffs"
    // fixes columns 0 and 1 and stretches column 2.
    for (int row = 0; rows[row]; ++row)
        widget->SetGridRowResizable(row, rows[row] == 's');
    for (int column = 0; columns[column]; ++column)
        widget->SetGridColumnResizable(column, columns[column] == 's');
}

VynDlgFrame* makeFrame(VynDialog* parent, const char* name, std::uint64_t style, Cell cell, const char* rows,
                       const char* columns) {
    auto* frame = make<VynDlgFrame>(parent, name, style, cell);
    // setResizing uses its widget unchecked, so a frame that was not made must not reach it.
    if (frame) setResizing(frame, rows, columns);
    return frame;
}

VynDlgEditor* makeField(VynDialog* parent, const VynString& name, std::uint64_t style, Cell cell, int width) {
    auto* field = make<VynDlgEditor>(parent, name, style, cell);
    if (field) field->SetVisibleTextWidth(width);
    return field;
}

// The blank between a label and its field.
void makeSpacer(VynDialog* parent, Cell cell) {
    // The Replace page's "whatFrame" gets two of these, so the name "foo" does not identify a
    // single spacer.
    if (auto* spacer = make<VynDlgLabel>(parent, "foo", 0, cell)) spacer->SetTitle("  ");
}

// A label, the spacer and a field on one grid row.
VynDlgEditor* makeLabelledField(VynDialog* frame, int row, const char* label, const char* field,
                                std::uint64_t style, int width) {
    // The field lands in column 2, which is why the callers' column strings, "ffs" and "ffsf",
    // stretch that column and keep the label and spacer fixed.
    make<VynDlgLabel>(frame, label, 0, at(row, 0));
    makeSpacer(frame, at(row, 1));
    return makeField(frame, field, style, at(row, 2), width);
}

VynDlgCheckButton* makeOption(VynDialog* frame, const char* name, int row) {
    auto* option = make<VynDlgCheckButton>(frame, name, 0, at(row, 0));
    if (option) option->SetState(VynDlgStateOff, 0);
    return option;
}

VynDlgFrame* makeGlobalFrame(VynDlgTabPage* page) {
    return makeFrame(page, "globalFrame", frameStyle, at(0, 0), "ff", "s");
}

// The extended layout keeps row 0 of "globalFrame" for the search-range row.
Cell mainFrameCell(unsigned char extendedLayout) { return at(extendedLayout ? 1 : 0, 0); }
} // namespace

void l_VynDlgFindAndReplace::buildContainer() {
    // Row 0 and column 0 are the ones BuildWindow makes resizable in the dialog.
    _container = make<VynDlgTabContainer>(GetAPIObject(), "container", 0, at(0, 0));
}

void l_VynDlgFindAndReplace::buildPageFind() {
    _pageFind = make<VynDlgTabPage>(_container, "pageFind", pageStyle);
    VynDlgFrame* global = makeGlobalFrame(_pageFind);
    // Three columns by two rows: "whatFrame" spans columns 0 and 1 of row 0, the options and the
    // direction share row 1 below it, and the buttons fill column 2 over both rows.
    VynDlgFrame* find =
        makeFrame(global, "findFrame", frameStyle, mainFrameCell(_extendedLayout), "ff", "ssf");
    VynDlgFrame* what = makeFrame(find, "whatFrame", frameStyle, {0, 0, 2, 1, justified}, "f", "ffs");
    _findFind = makeLabelledField(what, 0, "label", "findFind", 0, findWhatWidth);
    // Needs the field to exist already, since its text is filled here. The result is kept until
    // buildFrameSelection, where it decides between all lines and the current selection.
    const unsigned char allLines = updateFindWhat(_findFind);
    VynDlgFrame* buttons = makeFrame(find, "butFrame", frameStyle, {0, 2, 1, 2, justified}, "ff", "s");
    // The style is chosen once, at build time: during capture or replay the button is a plain one.
    // The Replace page's "next" never repeats.
    _nextFind = make<VynDlgPushButton>(buttons, "next", VynDlgFindIsLive() ? repeatStyle : 0, at(0, 0));
    _cancelFind = make<VynDlgPushButton>(buttons, "cancel", 0, at(1, 0));
    buildFrameDirection(VynDlgPageFind, find);
    buildFrameMatchOpts(VynDlgPageFind, find);
    buildFrameSelection(VynDlgPageFind, global, allLines);
}

void l_VynDlgFindAndReplace::buildPageReplace() {
    _pageReplace = make<VynDlgTabPage>(_container, "pageReplace", pageStyle);
    // The empty page is still made, so Go To keeps index 2, VynDlgPageGoto, in the container. None
    // of the Replace widgets is created on this path.
    if (_editor && (_editor->GetStyle() & VynDlgFindEditorNoReplace)) {
        if (_pageReplace) _pageReplace->SetSensitivity(VynDlgDisable);
        return;
    }
    VynDlgFrame* global = makeGlobalFrame(_pageReplace);
    VynDlgFrame* replace =
        makeFrame(global, "replaceFrame", frameStyle, mainFrameCell(_extendedLayout), "ff", "ssf");
    VynDlgFrame* what = makeFrame(replace, "whatFrame", frameStyle, {0, 0, 2, 1, justified}, "ff", "ffs");
    _findReplace = makeLabelledField(what, 0, "label1", "findReplace", 0, findWhatWidth);
    _replaceReplace = makeLabelledField(what, 1, "label2", "replaceReplace", 0, findWhatWidth);
    // The Find page's field holds the selection's line already: both share its text.
    const unsigned char allLines = updateFindWhat(_findFind ? nullptr : _findReplace);
    // When there is no Find field, updateFindWhat was given the Replace field itself and nothing
    // is left to copy.
    if (_findFind && _findReplace) _findReplace->SetText(_findFind->GetText(), 0);
    VynDlgFrame* buttons = makeFrame(replace, "butFrame", frameStyle, {0, 2, 1, 2, justified}, "ffff", "s");
    _nextReplace = make<VynDlgPushButton>(buttons, "next", 0, at(0, 0));
    _replaceOne = make<VynDlgPushButton>(buttons, "replaceOne", 0, at(1, 0));
    _replaceAll = make<VynDlgPushButton>(buttons, "replaceAll", 0, at(2, 0));
    _cancelReplace = make<VynDlgPushButton>(buttons, "cancel", 0, at(3, 0));
    buildFrameMatchOpts(VynDlgPageReplace, replace);
    buildFrameSelection(VynDlgPageReplace, global, allLines);
}

void l_VynDlgFindAndReplace::buildPageGoto() {
    _pageGoto = make<VynDlgTabPage>(_container, "pageGoto", pageStyle);
    // Column 2, the field's, stretches; the two buttons stand one above the other in column 3.
    VynDlgFrame* frame = makeFrame(_pageGoto, "gotoFrame", frameStyle, at(0, 0), "ff", "ffsf");
    _line = makeLabelledField(frame, 0, "label", "line", integerFieldStyle, lineWidth);
    _go = make<VynDlgPushButton>(frame, "go", 0, at(0, 3));
    _cancelGoto = make<VynDlgPushButton>(frame, "cancel", 0, at(1, 3));
    if (!_line || !_editor) return;
    int start = 0, end = 0;
    _editor->GetSelection(start, end);
    // Only the start of the selection counts, whatever its length. onGotoLine reads this field as
    // a line number counted from 1.
    _line->SetIntegerValue(currentLine(start), 0); // the caret's line
}

// Only the Find page has a direction, so there is one _up and one _down rather than a pair for
// each page.
void l_VynDlgFindAndReplace::buildFrameDirection(int page, VynDlgFrame* parent) {
    if (page != VynDlgPageFind) return;
    VynDlgFrame* direction = makeFrame(parent, "direction", directionStyle, at(1, 1), "f", "ss");
    _up = make<VynDlgRadioButton>(direction, "up", 0, at(0, 0));
    _down = make<VynDlgRadioButton>(direction, "down", 0, at(0, 1));
    if (_down) _down->SetState(VynDlgStateOn, 0); // downward first
}

// Makes the boxes for one page and stores them in that page's members: the conditional expressions
// at the end select the member itself, not its value. Without the extended layout the whole-word
// member is set to null, so its users must test it.
void l_VynDlgFindAndReplace::buildFrameMatchOpts(int page, VynDlgFrame* parent) {
    if (page != VynDlgPageFind && page != VynDlgPageReplace) return;
    VynDlgFrame* options = makeFrame(parent, "chkFrame", frameStyle, at(1, 0), "ff", "f");
    VynDlgCheckButton* matchCase = makeOption(options, "matchCase", 0);
    VynDlgCheckButton* matchWord = _extendedLayout ? makeOption(options, "matchWord", 1) : nullptr;
    (page == VynDlgPageFind ? _matchCaseFind : _matchCaseReplace) = matchCase;
    (page == VynDlgPageFind ? _matchWordFind : _matchWordReplace) = matchWord;
}

void l_VynDlgFindAndReplace::buildFrameSelection(int page, VynDlgFrame* parent, unsigned char allLines) {
    // The row exists only in the extended layout and for an editor with VynDlgFindEditorLines;
    // otherwise the range members are not assigned here.
    if (!_extendedLayout || !_editor || !(_editor->GetStyle() & VynDlgFindEditorLines)) return;
    if (page != VynDlgPageFind && page != VynDlgPageReplace) return;
    // The suffix gives the choices and fields names of their own on each page, such as "allFind"
    // and "allReplace".
    const VynString suffix = page == VynDlgPageFind ? "Find" : "Replace";
    VynDlgFrame* in = makeFrame(parent, "inFrame", frameStyle, at(0, 0), "f", "ffffff");
    make<VynDlgLabel>(in, "in", 0, at(0, 0, rangeJustified));
    makeSpacer(in, at(0, 1));
    VynDlgFrame* selection = makeFrame(in, "selection", frameStyle, at(0, 2, rangeJustified), "f", "ss");
    auto* all = make<VynDlgRadioButton>(selection, "all" + suffix, 0, at(0, 0, rangeJustified));
    auto* current = make<VynDlgRadioButton>(selection, "current" + suffix, 0, at(0, 1, rangeJustified));
    // Exactly one of the two is switched on, if it was made. The from and to fields are filled
    // separately, by initRangeFields below.
    if (VynDlgRadioButton* chosen = allLines ? all : current) chosen->SetState(VynDlgStateOn, 0);
    make<VynDlgLabel>(in, "from", 0, at(0, 3, rangeJustified));
    auto* from = makeField(in, "from" + suffix, integerFieldStyle, at(0, 4, rangeJustified), rangeWidth);
    make<VynDlgLabel>(in, "to", 0, at(0, 5, rangeJustified));
    auto* to = makeField(in, "to" + suffix, integerFieldStyle, at(0, 6, rangeJustified), rangeWidth);
    (page == VynDlgPageFind ? _allFind : _allReplace) = all;
    (page == VynDlgPageFind ? _currentFind : _currentReplace) = current;
    (page == VynDlgPageFind ? _fromFind : _fromReplace) = from;
    (page == VynDlgPageFind ? _toFind : _toReplace) = to;
    // Has to come after the assignments above, because initRangeFields finds the two fields
    // through the page's members.
    initRangeFields(page, allLines);
}

// The whole text, or the lines of the selection recorded at build time.
void l_VynDlgFindAndReplace::initRangeFields(int page, unsigned char allLines) {
    VynDlgEditor* from = VynDlgForPage(page, _fromFind, _fromReplace);
    VynDlgEditor* to = VynDlgForPage(page, _toFind, _toReplace);
    // With either field missing, neither is touched.
    if (!from || !to) return;
    if (allLines) {
        showAllLines(from, to);
        return;
    }
    from->SetSensitivity(VynDlgEnable);
    to->SetSensitivity(VynDlgEnable);
    // OnIdleCB and onTabChanged refresh the row through this same call, so its first values are
    // worked out the same way as the later ones.
    majFromTo(page);
}
