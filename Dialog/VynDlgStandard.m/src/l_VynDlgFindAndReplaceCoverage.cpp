/*
 * Runs a fixed script over the dialog: it fills fields and boxes, then calls the handlers directly
 * instead of sending clicks. _scriptedRun stays set from the first step until after the close,
 * which makes warning skip its box and onGotoLine use its fixed lines. Both page scripts end in
 * coverWordAndRange and warning.
 */
#include "VynDlgControl.h"
#include "l_VynDlgFindAndReplace.h"
#include "l_VynDlgFindAndReplacePage.h"

namespace {
template <class Button> void setState(Button* button, int state, int notify) {
    if (button) button->SetState(state, notify);
}

void setInteger(VynDlgEditor* field, int value, int notify) {
    if (field) field->SetIntegerValue(value, notify);
}
} // namespace

// Works the built dialog as a user would, page by page, with no message box shown,
// and always ends by closing it.
void l_VynDlgFindAndReplace::ForCoverage(int scenario) {
    // BuildWindow sets _auxiliary after the pages, so null means there is no built dialog to work.
    if (!_auxiliary) return;
    _scriptedRun = 1;
    if (scenario == VynDlgPageFind) coverFind();
    if (scenario == VynDlgPageReplace) coverReplace();
    if (scenario == VynDlgPageGoto) onGotoLine(nullptr, nullptr, _editor);
    onWindClose(nullptr, nullptr, nullptr);
    _scriptedRun = 0;
}

void l_VynDlgFindAndReplace::coverFind() {
    // _currentFind comes from buildFrameSelection, which needs the extended layout and an editor
    // with VynDlgFindEditorLines; without them the whole page is skipped.
    if (!_container || !_editor || !_findFind || !_up || !_matchCaseFind || !_currentFind) return;
    updateFindWhat(_findFind);
    _container->SetSelectedPage(VynDlgPageFind, 1);
    _editor->SetSelection(0, 0);
    _findFind->SetText("de", 0);
    _up->SetState(VynDlgStateOn, 0);
    _matchCaseFind->SetState(VynDlgStateOff, 0);
    onFindNext(nullptr, nullptr, _editor);
    _up->SetState(VynDlgStateOff, 0);
    _matchCaseFind->SetState(VynDlgStateOn, 0);
    onFindNext(nullptr, nullptr, _editor);
    _currentFind->SetState(VynDlgStateOn, 0);
    onFindNext(nullptr, nullptr, _editor);
    coverWordAndRange(VynDlgPageFind, VynDlgStateOn);
    warning(VynDlgPageFind);
}

void l_VynDlgFindAndReplace::coverReplace() {
    if (!_container || !_editor || !_replaceReplace || !_findReplace || !_matchCaseReplace ||
        !_currentReplace)
        return;
    updateFindWhat(_findReplace);
    _container->SetSelectedPage(VynDlgPageReplace, 1);
    // Three characters, 33 to 35, as many as "COU" has.
    _editor->SetSelection(33, 36);
    _matchCaseReplace->SetState(VynDlgStateOff, 0);
    _findReplace->SetText("", 0);
    onReplaceOne(nullptr, nullptr, _editor);
    _findReplace->SetText("COU", 0);
    onReplaceOne(nullptr, nullptr, _editor);
    _replaceReplace->SetText("COU", 0);
    onReplaceOne(nullptr, nullptr, _editor);
    // "cou" differs from the searched "COU" in case alone, so the new text is itself a match while
    // the match-case box is off, and none once it is on.
    _replaceReplace->SetText("cou", 0);
    onReplaceAll(nullptr, nullptr, _editor);
    _matchCaseReplace->SetState(VynDlgStateOn, 0);
    onReplaceAll(nullptr, nullptr, _editor);
    _currentReplace->SetState(VynDlgStateOn, 0);
    onFindNext(nullptr, nullptr, _editor);
    coverWordAndRange(VynDlgPageReplace, VynDlgStateOff);
    warning(VynDlgPageReplace);
}

// The options of the extended layout: whole words, then the range row typed into
// backwards and the idle handler catching up.
void l_VynDlgFindAndReplace::coverWordAndRange(int page, int allLinesState) {
    if (!_extendedLayout) return;
    setState(VynDlgForPage(page, _matchWordFind, _matchWordReplace), VynDlgStateOn, 0);
    onFindNext(nullptr, nullptr, _editor);
    setState(VynDlgForPage(page, _allFind, _allReplace), allLinesState, 1);
    setInteger(VynDlgForPage(page, _fromFind, _fromReplace), 10, 0);
    setInteger(VynDlgForPage(page, _toFind, _toReplace), 1, 1);
    // Find passes On, for which OnIdleCB returns before reading the selection; Replace passes Off,
    // which lets it go on to compare.
    OnIdleCB();
}
