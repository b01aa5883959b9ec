// The calendar's keys at the ends of its years: the day stays put where a step
// would leave them, and still crosses into the neighbouring month inside them.
#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;

struct EdgeRow {
    const char* name;
    const char* start;
    const char* key;
    const char* chosen;
};

const EdgeRow kEdges[] = {
    {"LeftOnTheFirstDay", "1970-01-01", "Left", "1970-01-01"},
    {"UpOnTheFirstDay", "1970-01-01", "Up", "1970-01-01"},
    {"PageUpInTheFirstMonth", "1970-01-01", "PageUp", "1970-01-01"},
    {"RightOnTheLastDay", "2200-12-31", "Right", "2200-12-31"},
    {"DownOnTheLastDay", "2200-12-31", "Down", "2200-12-31"},
    {"PageDownInTheLastMonth", "2200-12-31", "PageDown", "2200-12-31"},
    {"RightOutOfTheFirstMonth", "1970-01-31", "Right", "1970-02-01"},
    {"LeftOutOfTheLastMonth", "2200-12-01", "Left", "2200-11-30"},
};

class CalendarEdges : public ::testing::TestWithParam<EdgeRow> {};

TEST_P(CalendarEdges, TheKeyChoosesThatDay) {
    GalleryTerminal terminal;
    terminal.StartTakingOutput({"calendar", GetParam().start});
    ASSERT_TRUE(terminal.WaitFor("Sun  Mon")) << terminal.Screen();
    terminal.Keys({GetParam().key, "Enter"});
    ASSERT_EQ(terminal.WaitExit(), 0) << terminal.Screen();
    EXPECT_EQ(terminal.TakenOutput(), std::string(GetParam().chosen) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Keys, CalendarEdges, ::testing::ValuesIn(kEdges), NamedRows::RowName());

} // namespace
