// What the terminal front end does for every dialog: a hint line names its keys,
// Escape closes it, a resize redraws it, and the terminal comes back sane however
// the program ends.
#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;

// One dialog to open and cancel: `arguments` start it, and `shown` must be on the screen before
// its hint line is looked for.
struct DialogRow {
    const char* name;
    std::vector<std::string> arguments;
    const char* shown; // a text of the dialog's window
    const char* hints; // its keys, as the bottom line names them
};

class EscapeTerminal : public ::testing::TestWithParam<DialogRow> {};

TEST_P(EscapeTerminal, TheHintLineNamesTheKeysAndEscapeClosesTheDialogAsCancelled) {
    GalleryTerminal terminal;
    terminal.Start(GetParam().arguments);
    ASSERT_TRUE(terminal.WaitFor(GetParam().shown)) << terminal.Screen();
    // The row's hints stand between texts common to all the rows, and the whole must fit on one
    // screen line to be found: the calendar's, the longest, takes 96 of the 100 columns.
    EXPECT_TRUE(terminal.WaitFor(std::string("Tab next  ") + GetParam().hints +
                                 "  Enter OK  Esc cancel  Alt+letter jump  F1 help"))
        << terminal.Screen();
    terminal.Keys({"Escape"});
    EXPECT_EQ(terminal.WaitExit(), 1);
    // WaitExit returns before the pane's shell prints this mark, so without the wait the search
    // below could look at a screen that is not yet the final one.
    ASSERT_TRUE(terminal.WaitFor("[ended]")) << terminal.Screen();
    EXPECT_EQ(terminal.Screen().find("Cancelled"), std::string::npos)
        << "nothing printed: " << terminal.Screen();
    EXPECT_EQ(terminal.ModesAfter(), terminal.ModesBefore());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, EscapeTerminal,
    ::testing::Values(
        DialogRow{"Open", {"open", "txt"}, "Files of type:", "Arrows select"},
        DialogRow{"Calendar", {"calendar", "2024-02-10"}, "[10]", "Arrows choose  PgUp/PgDn previous/next"},
        DialogRow{"Login", {"login"}, "User name:", "Space toggle"},
        DialogRow{"Folder", {"folder", "/"}, "Choose a folder", "Arrows move  Space open"},
        DialogRow{"Options", {"options"}, "Show line numbers", "Space toggle"},
        DialogRow{"PathEditor", {"path-editor", "/a:/b"}, "Directories", "Space toggle  Arrows select"}),
    NamedRows::RowName());

TEST(SessionTerminal, ATerminalTooSmallForTheDialogSaysSoUntilItGrowsAgain) {
    GalleryTerminal terminal;
    terminal.Start({"open", "txt"});
    ASSERT_TRUE(terminal.WaitFor("Files of type:"));
    terminal.Resize(30, 10);
    // The wait has to come first: the next check looks at the screen only once, and right after
    // the resize the old window could still be there.
    EXPECT_TRUE(terminal.WaitFor("too small")) << terminal.Screen();
    EXPECT_EQ(terminal.Screen().find("Files of type:"), std::string::npos);
    terminal.Resize(100, 30);
    EXPECT_TRUE(terminal.WaitFor("Files of type:")) << terminal.Screen();
    terminal.Keys({"Escape"});
    EXPECT_EQ(terminal.WaitExit(), 1);
}

// One way for the program to end: a non-zero `signal` is sent and `key` stays unread, so it may be
// null; with 0 the key is pressed.
struct EndRow {
    const char* name;
    int signal;      // sent to the program, or 0
    const char* key; // pressed, when no signal is sent
};

class EndTerminal : public ::testing::TestWithParam<EndRow> {};

TEST_P(EndTerminal, TheTerminalIsRestoredWhenTheProgramIsStopped) {
    GalleryTerminal terminal;
    terminal.Start({"open", "txt"});
    ASSERT_TRUE(terminal.WaitFor("Files of type:"));
    ASSERT_TRUE(terminal.AlternateScreenOn());
    // The alternate screen is already on, so the sequence that did it is not in the recording;
    // ModesLeftOn counts the mode as left on until the one that turns it off arrives.
    terminal.RecordOutput();
    if (GetParam().signal)
        ASSERT_EQ(kill(terminal.ProgramPid(), GetParam().signal), 0);
    else
        terminal.Keys({GetParam().key});
    // Ctrl-C has no signal in its row but must end the program as SIGINT does: 128 + 2 = 130,
    // where SIGTERM gives 128 + 15 = 143.
    const int signal = GetParam().signal ? GetParam().signal : SIGINT;
    EXPECT_EQ(terminal.WaitExit(), 128 + signal);
    EXPECT_EQ(terminal.ModesAfter(), terminal.ModesBefore()) << "echo, line editing and the rest as before";
    EXPECT_FALSE(terminal.AlternateScreenOn());
    EXPECT_THAT(terminal.ModesLeftOn(), ::testing::IsEmpty()) << "later clicks would type junk";
    EXPECT_TRUE(terminal.WaitFor("[ended]"));
}

INSTANTIATE_TEST_SUITE_P(Ends, EndTerminal,
                         ::testing::Values(EndRow{"CtrlC", 0, "C-c"}, EndRow{"Terminate", SIGTERM, nullptr},
                                           EndRow{"Hangup", SIGHUP, nullptr},
                                           EndRow{"Crash", SIGSEGV, nullptr}),
                         NamedRows::RowName());

} // namespace
