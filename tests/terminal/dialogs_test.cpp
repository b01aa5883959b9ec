// Dialogs of the gallery worked by keys in a terminal, their results printed.
#include <gtest/gtest.h>

#include "support/GalleryTerminal.h"

namespace {

TEST(CalendarTerminal, ArrowsMoveInTheDayGridSpaceChoosesAndEnterConfirms) {
    GalleryTerminal terminal;
    terminal.Start({"calendar", "2024-02-10"});
    ASSERT_TRUE(terminal.WaitFor("(o) 10")) << terminal.Screen();
    terminal.Keys({"Down", "Right", "Space"}); // a week later, then the day after
    ASSERT_TRUE(terminal.WaitFor("(o) 18")) << terminal.Screen();
    terminal.Keys({"Enter"});
    EXPECT_EQ(terminal.WaitExit(), 0);
    EXPECT_TRUE(terminal.WaitFor("2024-02-18")) << terminal.Screen();
}

} // namespace
