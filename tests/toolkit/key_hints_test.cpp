// The key hints of a window and the hint line made of them: what a narrow line
// leaves out, what it always keeps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgCalendar.h"
#include "VynDlgInteraction.h"
#include "VynDlgWindow.h"
#include "VynUnicodeString.h"

namespace {

std::string utf8(const std::u16string& text) {
    return VynUnicodeString(std::u16string_view(text)).ConvertToChar();
}

const std::vector<VynDlgKeyHint> kHints = {
    {u"Tab", u"next"}, {u"PgUp/PgDn", u"previous/next"}, {u"Enter", u"OK"}, {u"F1", u"help"}};

struct LineRow {
    int width;
    const char* line;
};

TEST(HintLine, KeepsTheLastHintAndEachOtherOneThatStillFitsInOrder) {
    const LineRow rows[] = {
        {80, "Tab next  PgUp/PgDn previous/next  Enter OK  F1 help"}, // room for all
        {52, "Tab next  PgUp/PgDn previous/next  Enter OK  F1 help"}, // exactly
        {51, "Tab next  PgUp/PgDn previous/next  F1 help"},           // a later one left out
        {28, "Tab next  Enter OK  F1 help"},                          // a shorter one after it still fits
        {9, "F1 help"},
        {3, "F1 help"}, // the last one even where it does not fit: the screen cuts it
    };
    for (const LineRow& row : rows)
        EXPECT_EQ(utf8(VynDlgHintLine(kHints, row.width)), row.line) << row.width;
    EXPECT_EQ(utf8(VynDlgHintLine({}, 80)), "");
}

TEST(KeyHints, TheOwnersKeysComeAfterTheGeneralOnesAndHelpStaysLast) {
    VynInteractiveApplication application("KeyHintsTest");
    VynDlgDialog window(&application, "window", 0);
    (new VynDlgCheckButton(&window, "bold", 0))->SetTitle("Bold");
    window.SetVisibility(VynDlgShow);
    VynDlgRun how;
    how.keys = {{u"^S", u"save"}, {u"^Z, ^Y", u"undo, redo"}};
    std::string keys;
    for (const VynDlgKeyHint& hint : VynDlgKeyHints(window, VynDlgLayout(window), how))
        keys += utf8(hint.key) + "|";
    EXPECT_EQ(keys, "Tab|Space|Enter|Esc|Alt+letter|^S|^Z, ^Y|F1|");
}

// At the ends of its years one of Previous and Next is dimmed; the other still pages.
TEST(KeyHints, TheCalendarNamesItsPagingKeysInItsFirstAndLastMonthsToo) {
    VynInteractiveApplication application("KeyHintsTest");
    for (const VynTime& day :
         {VynTime(1970, 1, 1, 0, 0, 0), VynTime(2024, 2, 29, 0, 0, 0), VynTime(2200, 12, 31, 0, 0, 0)}) {
        VynDlgDialog host(&application, "host", 0);
        auto* calendar = new VynDlgCalendar(&host, "calendar", 0);
        calendar->SetVisibility(VynDlgShow);
        calendar->SetDate(day);
        std::string hints;
        for (const VynDlgKeyHint& hint : VynDlgKeyHints(*calendar, VynDlgLayout(*calendar), {}))
            hints += utf8(hint.key) + " " + utf8(hint.action) + "|";
        EXPECT_NE(hints.find("|PgUp/PgDn previous/next|"), std::string::npos)
            << day.GetYear() << ": " << hints;
    }
    VynCommand::RunDelayedDestructions();
}

} // namespace
