// The calendar's first and last months: Previous is dimmed in January 1970 and
// Next in December 2200, whichever way the date got there, and usable again once
// it leaves them; a step that reaches the program anyway leaves the date.
#include "common/NamedRows.h"
#include "support/CalendarFixture.h"

namespace {

using NamedRows::PrintTo;

struct EdgeRow {
    const char* name;
    int year, month, day;
    bool previous, next; // usable
};

const EdgeRow kEdges[] = {
    {"FirstDay", 1970, 1, 1, false, true},     {"EndOfTheFirstMonth", 1970, 1, 31, false, true},
    {"SecondMonth", 1970, 2, 1, true, true},   {"DecemberOf1970", 1970, 12, 31, true, true},
    {"JanuaryOf2200", 2200, 1, 1, true, true}, {"NovemberOf2200", 2200, 11, 30, true, true},
    {"LastMonth", 2200, 12, 1, true, false},   {"LastDay", 2200, 12, 31, true, false},
};

class EdgeTest : public ::testing::TestWithParam<EdgeRow>, public CalendarFixture {};

TEST_P(EdgeTest, StepsAreDimmedOnlyAtTheEnds) {
    const EdgeRow& row = GetParam();
    OpenOn(row.year, row.month, row.day);
    EXPECT_EQ(Previous()->IsUsable(), row.previous);
    EXPECT_EQ(Next()->IsUsable(), row.next);
    EXPECT_EQ(Shown(), DateText(row.year, row.month, row.day));
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeTest, ::testing::ValuesIn(kEdges), NamedRows::RowName());

TEST_F(CalendarTest, StepsFollowTheDateThatReachesAndLeavesAnEnd) {
    OpenOn(2200, 11, 30);
    ASSERT_EQ(VynUser::Press(Next()), 1);
    EXPECT_FALSE(Next()->IsUsable());
    ASSERT_EQ(VynUser::Press(Previous()), 1);
    EXPECT_TRUE(Next()->IsUsable());

    ASSERT_EQ(VynUser::SelectEntry(Month(), 11), 1); // December again, by the month list
    EXPECT_FALSE(Next()->IsUsable());
    ASSERT_EQ(VynUser::SetValue(Year(), 1970), 1);
    EXPECT_TRUE(Next()->IsUsable());
    EXPECT_TRUE(Previous()->IsUsable());
    ASSERT_EQ(VynUser::SelectEntry(Month(), 0), 1);
    EXPECT_FALSE(Previous()->IsUsable());
    EXPECT_EQ(Shown(), "1970-01-30");

    Calendar()->SetDate(VynTime(2024, 6, 1, 0, 0, 0));
    EXPECT_TRUE(Previous()->IsUsable());
    Calendar()->SetYear(2200, 0);
    Calendar()->SetMonth(12, 1);
    EXPECT_FALSE(Next()->IsUsable());
}

TEST_F(CalendarTest, AStepPastAnEndLeavesTheDate) {
    OpenOn(2200, 12, 31);
    Next()->SetSensitivity(VynDlgEnable); // as a program may
    ASSERT_EQ(VynUser::Press(Next()), 1);
    EXPECT_EQ(Shown(), "2200-12-31");
    Calendar()->SetDate(VynTime(1970, 1, 1, 0, 0, 0));
    Previous()->SetSensitivity(VynDlgEnable);
    ASSERT_EQ(VynUser::Press(Previous()), 1);
    EXPECT_EQ(Shown(), "1970-01-01");
}

} // namespace
