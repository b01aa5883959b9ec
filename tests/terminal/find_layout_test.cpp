// The find dialog follows the terminal's width: made again in the compact layout
// when the terminal narrows below the extended one, and back when it widens, with
// the page, the texts and the checks the person gave it.
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "support/GalleryTerminal.h"

namespace {

// Waits (a few seconds at most) until `text` is no longer on the screen.
bool waitUntilGone(const GalleryTerminal& terminal, const std::string& text) {
    for (int tries = 0; tries < 100; ++tries) {
        if (terminal.Screen().find(text) == std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(FindLayout, FollowsTheTerminalsWidthAndKeepsWhatWasTyped) {
    GalleryTerminal terminal;
    terminal.Folder().WriteFile("notes.txt", "a fox\n");
    terminal.Start({"find-replace", "notes.txt"}, 120, 30);
    ASSERT_TRUE(terminal.WaitFor("Ln 1")) << terminal.Screen();
    terminal.Keys({"C-r"});
    ASSERT_TRUE(terminal.WaitFor("Search in:")) << "extended: " << terminal.Screen();
    terminal.Type("fox");
    terminal.Keys({"M-m"});
    ASSERT_TRUE(terminal.WaitFor("[x] Match case")) << terminal.Screen();

    terminal.Resize(80, 24);
    ASSERT_TRUE(waitUntilGone(terminal, "Search in:")) << "compact: " << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor("Replace with:")) << terminal.Screen();
    std::string screen = terminal.Screen();
    EXPECT_EQ(screen.find("too small"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[fox "), std::string::npos) << screen;
    EXPECT_NE(screen.find("[x] Match case"), std::string::npos) << screen;
    EXPECT_NE(screen.find("<Replace>"), std::string::npos) << screen;

    terminal.Resize(120, 30);
    ASSERT_TRUE(terminal.WaitFor("Search in:")) << terminal.Screen();
    screen = terminal.Screen();
    EXPECT_NE(screen.find("[fox "), std::string::npos) << screen;
    EXPECT_NE(screen.find("<Replace>"), std::string::npos) << screen;
    terminal.Keys({"Escape", "Escape"});
    EXPECT_EQ(terminal.WaitExit(), 0);
}

} // namespace
