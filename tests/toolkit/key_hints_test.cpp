// The key hints of a window and the hint line made of them: what a narrow line
// leaves out, what it always keeps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgCalendar.h"
#include "VynDlgEditor.h"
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
    how.okCancel = true;
    how.keys = {{u"^S", u"save"}, {u"^Z, ^Y", u"undo, redo"}};
    std::string keys;
    for (const VynDlgKeyHint& hint : VynDlgKeyHints(window, VynDlgLayout(window), how))
        keys += utf8(hint.key) + "|";
    EXPECT_EQ(keys, "Tab|Space|Enter|Esc|Alt+letter|^S|^Z, ^Y|F1|");
}

struct EnterRow {
    const char* name;
    std::uint64_t style; // of the dialog
    bool field;          // a single-line field before the buttons
    bool cancelIsDefault;
    bool okAdded;      // run with the OK and Cancel a front end adds
    const char* enter; // what the Enter hint names; null for no Enter hint
};

// Enter is named after what it does where the focused widget has no use for it.
TEST(KeyHints, EnterIsNamedAfterTheButtonItStandsFor) {
    const EnterRow rows[] = {
        {"TheDefaultButton", 0, true, true, false, "Cancel"},
        {"TheDialogsOwnOK", VynDlgDialogOKCancel, true, false, false, "OK"},
        {"TheAddedOK", 0, true, false, true, "OK"},
        {"TheFirstButtonThatItsFieldsShare", 0, true, false, false, "Find Next"},
        {"NothingWithoutAFieldForIt", 0, false, false, false, nullptr},
    };
    VynInteractiveApplication application("KeyHintsTest");
    for (const EnterRow& row : rows) {
        VynDlgDialog window(&application, "window", row.style);
        if (row.field) (new VynDlgEditor(&window, "what", 0))->SetGridConstraints(0, 0, 1, 1, 0);
        auto* next = new VynDlgPushButton(&window, "next", 0);
        next->SetTitle("Find Next");
        next->SetGridConstraints(0, 1, 1, 1, 0);
        auto* cancel = new VynDlgPushButton(&window, "cancel", 0);
        cancel->SetTitle("Cancel");
        cancel->SetGridConstraints(1, 1, 1, 1, 0);
        if (row.cancelIsDefault) window.SetDefaultButton(cancel);
        window.SetVisibility(VynDlgShow);
        VynDlgRun how;
        how.okCancel = row.okAdded;
        std::string enter;
        for (const VynDlgKeyHint& hint : VynDlgKeyHints(window, VynDlgLayout(window), how))
            if (hint.key == u"Enter") enter += utf8(hint.action) + "|";
        EXPECT_EQ(enter, row.enter ? std::string(row.enter) + "|" : "") << row.name;
    }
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
