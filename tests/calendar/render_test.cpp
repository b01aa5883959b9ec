// Golden renderings of the calendar in the C locale: a leap day and the two ends
// of the calendar, where Previous and Next are dimmed and leave the month as it is.
#include <string>

#include "VynDlgRender.h"
#include "common/NamedRows.h"
#include "support/CalendarFixture.h"

namespace {

using NamedRows::PrintTo;

// Golden texts are written from the line after the opening quote.
std::string golden(const char* text) { return text[0] == '\n' ? text + 1 : text; }

// One golden case: the date the calendar is opened on, and the exact text it must render as. The
// text ends at the frame's last "+", without a line break.
struct RenderRow {
    const char* name;
    int year, month, day;
    const char* rendering;
};

// The checked day stands in brackets and a dimmed button in braces. Each grid fills 42 cells:
// February 2024 has 4 days of January before its 29, so 9 days of March follow.
const RenderRow renderRows[] = {
    {"LeapDay2024", 2024, 2, 29, R"(
+- Calendar ---------------------------------+
| [ Previous ] [February  v] <2024> [ Next ] |
|  Sun  Mon  Tue  Wed  Thu  Fri  Sat         |
|   28   29   30   31    1    2    3         |
|    4    5    6    7    8    9   10         |
|   11   12   13   14   15   16   17         |
|   18   19   20   21   22   23   24         |
|   25   26   27   28  [29]   1    2         |
|    3    4    5    6    7    8    9         |
+--------------------------------------------+)"},
    {"FirstDay", 1970, 1, 1, R"(
+- Calendar ---------------------------------+
| { Previous } [January   v] <1970> [ Next ] |
|  Sun  Mon  Tue  Wed  Thu  Fri  Sat         |
|   28   29   30   31  [ 1]   2    3         |
|    4    5    6    7    8    9   10         |
|   11   12   13   14   15   16   17         |
|   18   19   20   21   22   23   24         |
|   25   26   27   28   29   30   31         |
|    1    2    3    4    5    6    7         |
+--------------------------------------------+)"},
    {"LastDay", 2200, 12, 31, R"(
+- Calendar ---------------------------------+
| [ Previous ] [December  v] <2200> { Next } |
|  Sun  Mon  Tue  Wed  Thu  Fri  Sat         |
|   30    1    2    3    4    5    6         |
|    7    8    9   10   11   12   13         |
|   14   15   16   17   18   19   20         |
|   21   22   23   24   25   26   27         |
|   28   29   30  [31]   1    2    3         |
|    4    5    6    7    8    9   10         |
+--------------------------------------------+)"},
};

// GoogleTest builds a new object for each row, so no row starts from the calendar another one
// left.
class RenderTest : public ::testing::TestWithParam<RenderRow>, public CalendarFixture {};

TEST_P(RenderTest, ShowsTheMonthAndTheDay) {
    const RenderRow& row = GetParam();
    OpenOn(row.year, row.month, row.day);
    // The whole text is compared, so a shifted column or a changed space fails as much as a wrong
    // day.
    EXPECT_EQ(VynDlgRender(*Calendar()), golden(row.rendering));
}

INSTANTIATE_TEST_SUITE_P(Dates, RenderTest, ::testing::ValuesIn(renderRows), NamedRows::RowName());

// Press returns 0 here because the button is dimmed, so the step is never tried.
// AStepPastAnEndLeavesTheDate enables the button first and covers the step itself.
TEST_F(CalendarTest, PreviousAndNextAtTheEndsLeaveTheRenderingAlone) {
    OpenOn(1970, 1, 1);
    const std::string first = VynDlgRender(*Calendar());
    EXPECT_EQ(VynUser::Press(Previous()), 0);
    EXPECT_EQ(VynDlgRender(*Calendar()), first);

    // The same calendar jumps to the other end, so a new rendering is taken to compare with.
    Calendar()->SetDate(VynTime(2200, 12, 31, 0, 0, 0));
    const std::string last = VynDlgRender(*Calendar());
    EXPECT_EQ(VynUser::Press(Next()), 0);
    EXPECT_EQ(VynDlgRender(*Calendar()), last);
}

} // namespace
