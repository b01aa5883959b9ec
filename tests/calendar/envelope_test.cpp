// The envelope: identity, resource files, the letter it makes or does not make,
// copies, the widget tree and what is left once the dialog ended.
#include <cstdint>
#include <cstring>

#include "VynBaseUnknown.h"
#include "VynDlgControl.h"
#include "VynMarshal.h"
#include "common/ExportedIdentity.h"
#include "common/NamedRows.h"
#include "support/CalendarFixture.h"

namespace {

using NamedRows::PrintTo;

TEST_F(CalendarTest, IdentityIsRegisteredOnceUnderItsOwnName) {
    ExpectExportedIdentity<VynDlgCalendar, VynDlgDialog>(*Make(), "VynDlgCalendar", "VynNull",
                                                         "VynDlgFindAndReplace");
}

TEST_F(CalendarTest, ResourceFilesStartWithItsOwn) {
    Make();
    EXPECT_STREQ(Calendar()->GetResourceFilename(0), "VynDlgCalendar");
    // Index 0 and below give the calendar's own file; from 1 on, the base is asked with the index
    // lowered by one.
    EXPECT_STREQ(Calendar()->GetResourceFilename(-3), "VynDlgCalendar");
    // On C strings `EXPECT_EQ` compares addresses, so the base's own pointer must be handed on,
    // not a copy of its text.
    EXPECT_EQ(Calendar()->GetResourceFilename(1), Calendar()->VynDialog::GetResourceFilename(0));
    EXPECT_EQ(Calendar()->GetResourceFilename(2), Calendar()->VynDialog::GetResourceFilename(1));

    Open();
    EXPECT_EQ(Previous()->GetTitle(), "Previous");
    EXPECT_EQ(Next()->GetShortHelp(), "Show the next month");
}

// The style passed to the constructor and the one its letter must end up with.
struct LetterStyleRow {
    const char* name;
    std::uint64_t callerStyle;
    std::uint64_t letterStyle;
};

class LetterStyleTest : public ::testing::TestWithParam<LetterStyleRow>, public CalendarFixture {};

TEST_P(LetterStyleTest, MasksTheCallerStyle) {
    Make(GetParam().callerStyle);
    // Stops the test here, since the next lines go through the letter.
    ASSERT_NE(Calendar()->GetDialogLetter(), nullptr);
    EXPECT_EQ(Calendar()->GetDialogLetter(), Calendar()->GetLetterObject());
    EXPECT_EQ(Calendar()->GetDialogLetter()->GetStyle(), GetParam().letterStyle);
}

// Each expected value holds 0x40000. 0x2000000 is added when the caller sets neither 0x8000000 nor
// 0x10000000, so 0 gives 0x2040000 but 0x8000000 gives 0x8040000. The bits 0x1, 0x100 and
// 0x40000000 are dropped, which makes MaskedBitsOnly end like None.
INSTANTIATE_TEST_SUITE_P(Styles, LetterStyleTest,
                         ::testing::Values(LetterStyleRow{"None", 0, 0x2040000},
                                           LetterStyleRow{"Bit8000000", 0x8000000, 0x8040000},
                                           LetterStyleRow{"Bit10000000", 0x10000000, 0x10040000},
                                           LetterStyleRow{"Bit2000000", 0x2000000, 0x2040000},
                                           LetterStyleRow{"MaskedBitsOnly", 0x1 | 0x100 | 0x40000000,
                                                          0x2040000},
                                           LetterStyleRow{"Every", ~std::uint64_t{0}, 0xFFFFFFFF1AAC02FE}),
                         NamedRows::RowName());

// Without a letter the calendar is an empty shell.
void expectEmptyShell(VynDlgCalendar& calendar) {
    EXPECT_EQ(calendar.GetLetterObject(), nullptr);
    EXPECT_EQ(calendar.GetDialogLetter(), nullptr);
    // The setters get valid values, so the zeros read below show that nothing was kept, not that
    // the values were refused.
    calendar.SetDate(VynTime(2024, 2, 29, 0, 0, 0));
    calendar.SetYear(2030, 1);
    calendar.SetMonth(3, 1);
    calendar.SetDay(3);
    EXPECT_EQ(calendar.GetYear(), 0);
    EXPECT_EQ(calendar.GetMonth(), 0);
    EXPECT_EQ(calendar.GetDay(), 0);
    EXPECT_EQ(calendar.GetDate(), VynTime(0, 0, 0, 0, 0, 0));
    // Showing would normally build the widgets; here it must make none.
    calendar.SetVisibility(VynDlgShow);
    EXPECT_TRUE(calendar.GetChildren().empty());
}

TEST_F(CalendarTest, StubFlagMakesNoLetter) {
    VynDlgBouchon = 1;
    expectEmptyShell(*Make());
}

TEST_F(CalendarTest, NoParentMakesNoLetter) {
    // Made directly, not through `Make()`, to pass a null parent.
    VynDlgCalendar calendar(nullptr, "alone", 0);
    expectEmptyShell(calendar);
}

TEST_F(CalendarTest, ParentWithoutALetterMakesNoLetter) {
    VynDlgBouchon = 1;
    VynDlgCalendar* shell = Make();
    // Cleared before the second calendar is made, so that its parent's missing letter is the only
    // reason left for having none.
    VynDlgBouchon = 0;
    expectEmptyShell(*Make(0, shell));
}

TEST_F(CalendarTest, CopiesShareTheLetterAndTheWidgets) {
    OpenOn(2024, 2, 29);
    // The copy lives on the stack and goes at the end of the test, before the fixture does.
    VynDlgCalendar copy(*Calendar());
    EXPECT_EQ(copy.GetDialogLetter(), Calendar()->GetDialogLetter());
    // Set through the copy and read from the shown grid, so the change must reach the original's
    // widgets: the 29th becomes the 3rd.
    copy.SetDay(3);
    EXPECT_EQ(Shown(), "2024-02-03");
    EXPECT_EQ(DateOf(copy), "2024-02-03");
}

// Every widget but the headings is kept out of the toolkit's state; the buttons,
// the month list and the spinner sit in one row above the grid.
TEST_F(CalendarTest, WidgetTreeIsTheCalendarsOwn) {
    Open();
    // A path that finds no widget gives false and fails the check with its name, instead of
    // following a null pointer.
    auto unsaved = [](VynDialog* widget) {
        return widget && widget->GetLetterObject()->GetNoSaveState() == 1;
    };
    for (const char* path : {"TopFrame", "DayFrame", "TopFrame/Previous", "TopFrame/Next",
                             "TopFrame/YearSpinner", "TopFrame/MonthCombo", "DayFrame/1", "DayFrame/42"})
        EXPECT_TRUE(unsaved(Find<VynDialog>(path))) << path;
    EXPECT_EQ(Find<VynDialog>("DayFrame/day1")->GetLetterObject()->GetNoSaveState(), 0);
    // The grid has 6 weeks of 7 cells, named 1 to 42; this is the first name past the end.
    EXPECT_EQ(Find<VynDialog>("DayFrame/43"), nullptr);
    // Cells count from 0, so 8 is the second cell of the second week. The weeks start in row 2,
    // which gives row 8 / 7 + 2 = 3 and column 8 % 7 + 1 = 2.
    EXPECT_EQ(Cell(8)->GetGridConstraints().row, 3);
    EXPECT_EQ(Cell(8)->GetGridConstraints().column, 2);
    EXPECT_EQ(Find<VynDialog>("DayFrame/day7")->GetGridConstraints().column, 7);
}

TEST_F(CalendarTest, EndedCalendarLeavesNothingBehind) {
    // Counted before the calendar exists, so that all it allocates has to be given back.
    const long before = VynLiveBlockCount();
    OpenOn(2024, 2, 29);
    ASSERT_EQ(VynUser::Close(Calendar()), 1);
    // Closing only asks for the destruction; the blocks are freed once the loop turns.
    RunLoop();
    EXPECT_EQ(VynLiveBlockCount(), before);
}

} // namespace
