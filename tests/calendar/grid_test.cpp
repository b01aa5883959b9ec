// The day grid: labels, enabled cells and the selected day for months that start
// on every kind of weekday and have every length, reached from every other one.
#include <string>
#include <vector>

#include "common/NamedRows.h"
#include "support/CalendarFixture.h"

namespace {

using NamedRows::PrintTo;

struct GridRow {
    const char* name;
    int year, month;
    int leading;      // cells of the month before, from Sunday
    int firstLeading; // the label of cell 0 when there are leading cells
    int days;
};

const GridRow gridRows[] = {
    {"February2024", 2024, 2, 4, 28, 29},  {"March2025", 2025, 3, 6, 23, 31},
    {"September2024", 2024, 9, 0, 0, 30},  {"February2026", 2026, 2, 0, 0, 28},
    {"February2100", 2100, 2, 1, 31, 28},  {"January1970", 1970, 1, 4, 28, 31},
    {"December2200", 2200, 12, 1, 30, 31},
};

// Leading days of the month before, the month, then the month after from its 1st.
std::vector<int> expectedLabels(const GridRow& row) {
    std::vector<int> labels;
    for (int i = 0; i < row.leading; ++i)
        labels.push_back(row.firstLeading + i);
    for (int day = 1; day <= row.days; ++day)
        labels.push_back(day);
    for (int day = 1; labels.size() < 42; ++day)
        labels.push_back(day);
    return labels;
}

// Only the month's own cells are enabled; the last five never are.
std::string expectedSensitivities(const GridRow& row) {
    std::string states(42, '-');
    for (int i = row.leading; i < row.leading + row.days; ++i)
        states[i] = '+';
    return states;
}

class GridTest : public ::testing::TestWithParam<GridRow>, public CalendarFixture {};

TEST_P(GridTest, ShowsTheMonthFromEveryOtherMonth) {
    const GridRow& row = GetParam();
    Open();
    for (const GridRow& from : gridRows) {
        SCOPED_TRACE(from.name);
        Calendar()->SetDate(VynTime(from.year, from.month, 15, 0, 0, 0));
        Calendar()->SetDate(VynTime(row.year, row.month, 15, 0, 0, 0));
        EXPECT_EQ(Labels(), expectedLabels(row));
        EXPECT_EQ(Sensitivities(), expectedSensitivities(row));
        EXPECT_EQ(CheckedCell(), row.leading + 14);
        EXPECT_EQ(Shown(), DateText(row.year, row.month, 15));
    }
}

TEST_P(GridTest, FirstAndLastDaysSitAtTheEdgesOfTheMonth) {
    const GridRow& row = GetParam();
    OpenOn(row.year, row.month, 1);
    EXPECT_EQ(CheckedCell(), row.leading);
    Calendar()->SetDay(31); // the last day, whatever the length of the month
    EXPECT_EQ(CheckedCell(), row.leading + row.days - 1);
    EXPECT_EQ(DateOf(*Calendar()), DateText(row.year, row.month, row.days));
    EXPECT_EQ(DateOf(Calendar()->GetDate()), DateText(row.year, row.month, row.days));
}

// Each cell's short help is its whole date (here in the C locale), so that a screen
// reader tells the 28th of the month before from this month's.
TEST(GridDates, EachCellIsNamedByItsWholeDate) {
    CalendarFixture calendar;
    calendar.OpenOn(2024, 2, 29);
    const std::pair<int, const char*> cells[] = {
        {0, "Sunday 28 January 2024"}, {4, "Thursday 1 February 2024"}, {32, "Thursday 29 February 2024"},
        {33, "Friday 1 March 2024"},   {41, "Saturday 9 March 2024"},
    };
    for (const auto& [index, date] : cells) {
        EXPECT_EQ(calendar.Cell(index)->GetShortHelp().ConvertToChar(), std::string(date)) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Months, GridTest, ::testing::ValuesIn(gridRows), NamedRows::RowName());

} // namespace
