// The date model as the application and the user move it: setters and their
// limits, day clipping, the stale grid, Previous and Next, the year spinner, the
// month list and presses on day cells.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "common/NamedRows.h"
#include "support/CalendarFixture.h"

namespace {

using NamedRows::PrintTo;

// One action from a start date, and the date shown and returned afterwards.
struct MoveRow {
    const char* name;
    int year, month, day;
    std::function<void(CalendarFixture&)> act;
    const char* expected;
};

void press(VynDlgPushButton* button) { ASSERT_EQ(VynUser::Press(button), 1); }

const MoveRow moveRows[] = {
    // Clipping to the month.
    {"NextFrom31January", 2024, 1, 31, [](CalendarFixture& f) { press(f.Next()); }, "2024-02-29"},
    {"SetMonthFrom31January", 2025, 1, 31, [](CalendarFixture& f) { f.Calendar()->SetMonth(2, 1); },
     "2025-02-28"},
    {"SetMonthFrom31March", 2024, 3, 31, [](CalendarFixture& f) { f.Calendar()->SetMonth(4, 1); },
     "2024-04-30"},
    {"SetYearFrom29February", 2024, 2, 29, [](CalendarFixture& f) { f.Calendar()->SetYear(2100, 1); },
     "2100-02-28"},
    {"SetDay31In30DayMonth", 2024, 9, 10, [](CalendarFixture& f) { f.Calendar()->SetDay(31); }, "2024-09-30"},
    {"PreviousFrom31March", 2024, 3, 31, [](CalendarFixture& f) { press(f.Previous()); }, "2024-02-29"},
    // Across years and at the limits, where the date stays.
    {"NextInDecember", 2024, 12, 15, [](CalendarFixture& f) { press(f.Next()); }, "2025-01-15"},
    {"PreviousInJanuary", 2025, 1, 15, [](CalendarFixture& f) { press(f.Previous()); }, "2024-12-15"},
    {"PreviousInJanuary1970IsDimmed", 1970, 1, 1,
     [](CalendarFixture& f) { EXPECT_EQ(VynUser::Press(f.Previous()), 0); }, "1970-01-01"},
    {"NextInDecember2200IsDimmed", 2200, 12, 31,
     [](CalendarFixture& f) { EXPECT_EQ(VynUser::Press(f.Next()), 0); }, "2200-12-31"},
    {"NextInNovember2200", 2200, 11, 30, [](CalendarFixture& f) { press(f.Next()); }, "2200-12-30"},
    {"PreviousInFebruary1970", 1970, 2, 28, [](CalendarFixture& f) { press(f.Previous()); }, "1970-01-28"},
    // Out of range: nothing changes.
    {"SetDay0", 2024, 5, 10, [](CalendarFixture& f) { f.Calendar()->SetDay(0); }, "2024-05-10"},
    {"SetDay32", 2024, 5, 10, [](CalendarFixture& f) { f.Calendar()->SetDay(32); }, "2024-05-10"},
    {"SetYear1969", 2024, 5, 10, [](CalendarFixture& f) { f.Calendar()->SetYear(1969, 1); }, "2024-05-10"},
    {"SetYear2201", 2024, 5, 10, [](CalendarFixture& f) { f.Calendar()->SetYear(2201, 1); }, "2024-05-10"},
    {"SetMonth0", 2024, 5, 10, [](CalendarFixture& f) { f.Calendar()->SetMonth(0, 1); }, "2024-05-10"},
    {"SetMonth13", 2024, 5, 10, [](CalendarFixture& f) { f.Calendar()->SetMonth(13, 1); }, "2024-05-10"},
    {"SetMonthNegative", 2024, 5, 10, [](CalendarFixture& f) { f.Calendar()->SetMonth(-32768, 1); },
     "2024-05-10"},
    // SetDate applies each part on its own.
    {"SetDateIn1969", 2024, 5, 10,
     [](CalendarFixture& f) { f.Calendar()->SetDate(VynTime(1969, 3, 31, 0, 0, 0)); }, "2024-03-31"},
    {"SetDateInAYearThatWrapsAsAShort", 2024, 5, 10,
     [](CalendarFixture& f) { f.Calendar()->SetDate(VynTime(1970 + 65536, 3, 7, 0, 0, 0)); }, "2024-03-07"},
    {"SetDateIn2201", 2024, 5, 10,
     [](CalendarFixture& f) { f.Calendar()->SetDate(VynTime(2201, 1, 2, 0, 0, 0)); }, "2024-01-02"},
    // The user's year and month.
    {"YearWithAFraction", 2024, 5, 10,
     [](CalendarFixture& f) { ASSERT_EQ(VynUser::SetValue(f.Year(), 1985.7), 1); }, "1985-05-10"},
    {"YearNotANumber", 2024, 5, 10,
     [](CalendarFixture& f) { VynUser::SetValue(f.Year(), std::numeric_limits<double>::quiet_NaN()); },
     "2024-05-10"},
    {"YearAboveTheRangeShowsTheBound", 2024, 2, 29,
     [](CalendarFixture& f) { ASSERT_EQ(VynUser::SetValue(f.Year(), 2300), 1); }, "2200-02-28"},
    {"YearOutsideTheCalendarGoesBack", 2024, 5, 10,
     [](CalendarFixture& f) {
         f.Year()->SetRange(0, 9999); // a spinner that lets the year through
         ASSERT_EQ(VynUser::SetValue(f.Year(), 2300), 1);
     },
     "2024-05-10"},
    {"MonthChosen", 2024, 5, 31, [](CalendarFixture& f) { ASSERT_EQ(VynUser::SelectEntry(f.Month(), 5), 1); },
     "2024-06-30"},
};

class MoveTest : public ::testing::TestWithParam<MoveRow>, public CalendarFixture {};

TEST_P(MoveTest, ShowsAndReturnsTheDate) {
    const MoveRow& row = GetParam();
    OpenOn(row.year, row.month, row.day);
    row.act(*this);
    EXPECT_EQ(Shown(), row.expected);
    EXPECT_EQ(DateOf(*Calendar()), row.expected);
    EXPECT_EQ(DateOf(Calendar()->GetDate()), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveTest, ::testing::ValuesIn(moveRows), NamedRows::RowName());

TEST_F(CalendarTest, OutOfRangeYearLeavesTheGridAlone) {
    OpenOn(2024, 2, 10);
    Cell(20)->SetTitle("99"); // a mark that a rebuild would overwrite
    Calendar()->SetYear(1969, 1);
    Calendar()->SetYear(2201, 1);
    Calendar()->SetMonth(13, 1);
    EXPECT_EQ(Cell(20)->GetTitle(), "99");
}

TEST_F(CalendarTest, ZeroRefreshLeavesTheGridOfThePreviousMonth) {
    OpenOn(2024, 1, 31);
    const std::vector<int> january = Labels();
    const std::string sensitivities = Sensitivities();

    Calendar()->SetYear(2030, 0);
    Calendar()->SetMonth(2, 0);
    EXPECT_EQ(Calendar()->GetYear(), 2030);
    EXPECT_EQ(Calendar()->GetMonth(), 2);
    EXPECT_EQ(Year()->GetCurrentValue(), 2030);
    EXPECT_EQ(Month()->GetSelect(), 1);
    EXPECT_EQ(Labels(), january);
    EXPECT_EQ(Sensitivities(), sensitivities);
    EXPECT_EQ(Calendar()->GetDay(), 31); // still read from January's grid

    Calendar()->SetMonth(2, 1); // one rebuild for both changes
    EXPECT_EQ(Shown(), "2030-02-28");
    EXPECT_EQ(Labels()[5], 1); // 1 February 2030 is a Friday
}

TEST_F(CalendarTest, PressedDayCellBecomesTheDay) {
    OpenOn(2024, 2, 20);                    // cell 23
    ASSERT_EQ(VynUser::Check(Cell(12)), 1); // before the old cell: the old one is told last
    EXPECT_EQ(DateOf(*Calendar()), "2024-02-09");
    EXPECT_EQ(Shown(), "2024-02-09");
    ASSERT_EQ(VynUser::Check(Cell(30)), 1); // after the old cell
    EXPECT_EQ(DateOf(*Calendar()), "2024-02-27");

    Calendar()->SetDay(3); // the grid's own checking tells the old cell too
    EXPECT_EQ(DateOf(*Calendar()), "2024-02-03");
    EXPECT_EQ(CheckedCell(), 6);

    EXPECT_EQ(VynUser::Check(Cell(2)), 0); // a day of January: greyed
    EXPECT_EQ(VynUser::Check(Cell(40)), 0);
    EXPECT_EQ(Shown(), "2024-02-03");
}

TEST_F(CalendarTest, ProgramCheckingACellSelectsIt) {
    OpenOn(2024, 2, 20);
    Cell(10)->SetState(VynDlgStateOn, 1);
    EXPECT_EQ(DateOf(*Calendar()), "2024-02-07");
    Cell(11)->SetState(VynDlgStateOn, 0); // silent: the calendar is not told
    EXPECT_EQ(DateOf(*Calendar()), "2024-02-07");
}

TEST_F(CalendarTest, PressedDayIsKeptAcrossMonths) {
    OpenOn(2024, 1, 2);
    ASSERT_EQ(VynUser::Check(Cell(31)), 1); // 31 January
    press(Next());
    EXPECT_EQ(Shown(), "2024-02-29");
    press(Previous());
    EXPECT_EQ(Shown(), "2024-01-29");
}

TEST_F(CalendarTest, BuildShowsTodayInTheLocaleNames) {
    const VynTime before = VynTime::GetCurrentLocalTime();
    Open();
    const VynTime after = VynTime::GetCurrentLocalTime();
    const std::string shown = Shown();
    EXPECT_TRUE(shown == DateOf(before) || shown == DateOf(after)) << shown;
    EXPECT_EQ(DateOf(*Calendar()), shown);

    EXPECT_EQ(Headings(), "Sun Mon Tue Wed Thu Fri Sat");
    EXPECT_EQ(MonthNames(),
              "January February March April May June July August September October November December");
    EXPECT_EQ(Year()->GetFormat(), "%4.0f");
}

// Before the build the setters keep a date of their own, which the build shows.
TEST_F(CalendarTest, SettersBeforeTheBuildChooseTheFirstDateShown) {
    Make();
    const VynTime today = VynTime::GetCurrentLocalTime();
    EXPECT_EQ(Calendar()->GetYear(), today.GetYear());
    EXPECT_EQ(Calendar()->GetMonth(), today.GetMonth());

    Calendar()->SetDate(VynTime(2024, 1, 31, 0, 0, 0));
    Calendar()->SetMonth(2, 1);
    EXPECT_EQ(DateOf(*Calendar()), "2024-02-29");
    Calendar()->SetYear(1969, 1);
    Calendar()->SetDay(32);
    Calendar()->SetDay(10);
    Calendar()->SetYear(2100, 0);
    EXPECT_EQ(DateOf(Calendar()->GetDate()), "2100-02-10");

    Open();
    EXPECT_EQ(Shown(), "2100-02-10");
    EXPECT_EQ(DateOf(*Calendar()), "2100-02-10");
}

TEST_F(CalendarTest, DayBeforeTheBuildIsClippedAsTheGridWouldClipIt) {
    Make();
    Calendar()->SetDate(VynTime(2025, 3, 31, 0, 0, 0));
    Calendar()->SetMonth(2, 0); // as with a shown grid, the day waits for a rebuild
    EXPECT_EQ(Calendar()->GetDay(), 31);
    Open();
    EXPECT_EQ(Shown(), "2025-02-28");
}

} // namespace
