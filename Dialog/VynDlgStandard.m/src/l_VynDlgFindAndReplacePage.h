#pragma once
#include "VynDlgEditor.h"
#include "VynRecord.h"

// The pages of the find-and-replace dialog, in the order the tab container holds them.
enum : int { VynDlgPageFind = 0, VynDlgPageReplace = 1, VynDlgPageGoto = 2 };

// Editor styles that shape the dialog.
enum : unsigned long long {
    VynDlgFindEditorRequired = 0x40000000, // a multi-line editor: without it nothing is built
    VynDlgFindEditorLines = 0x80000,       // Go To page and search-range rows
    VynDlgFindEditorNoReplace = 0x4000000, // Replace page empty and insensitive
};

// The widget that `page` has among twins of the Find and Replace pages; null for
// any other page.
template <class Widget> Widget* VynDlgForPage(int page, Widget* onFind, Widget* onReplace) {
    if (page == VynDlgPageFind) return onFind;
    if (page == VynDlgPageReplace) return onReplace;
    return nullptr;
}

// Neither capturing nor replaying input: a recorded script brings its own idle
// ticks and has no held buttons, so the live-only behaviour stays off then.
inline int VynDlgFindIsLive() {
    const VynRecord* record = VynRecord::GetMain();
    return !record->IsCapture() && !record->IsReplay();
}

// Every line of the editor counts as followed by the two characters of a break.
constexpr int VynDlgLineBreakLength = 2;

inline int VynDlgLineLength(const VynDlgEditor& editor, int index) {
    VynUnicodeString line;
    editor.GetLine(line, index);
    return line.GetLengthInChar();
}
