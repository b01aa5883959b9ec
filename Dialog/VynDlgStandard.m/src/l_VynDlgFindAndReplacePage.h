#pragma once
#include <cstdint>
#include <initializer_list>

#include "VynDlgFindAndReplace.h"
#include "VynRecord.h"

// The pages of the find-and-replace dialog, in the order the tab container holds them.
enum : int { VynDlgPageFind = 0, VynDlgPageReplace = 1, VynDlgPageGoto = 2 };

// Caller styles: 0x200 is handed on to the letter; the page bits choose the page
// shown first, each bit the next page's.
enum : std::uint64_t {
    VynDlgFindPassedOnStyle = VynDlgFindAndReplaceOKCancelButtons,
    VynDlgFindFirstPageBit = VynDlgFindAndReplaceFirstPageFind
};

inline std::uint64_t VynDlgPageBit(int page) { return VynDlgFindFirstPageBit << page; }

// The page that `style` shows first: Find wins over Replace, Replace over Go To,
// and Find is shown without any page bit.
inline int VynDlgFirstPage(std::uint64_t style) {
    for (int page : {VynDlgPageFind, VynDlgPageReplace, VynDlgPageGoto})
        if (style & VynDlgPageBit(page)) return page;
    return VynDlgPageFind;
}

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
