// The gallery in scripts: a dialog whose result a script takes is worked on the
// terminal, and only the result reaches the script.
#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;

struct TakenRow {
    const char* name;
    std::vector<std::string> arguments;
    const char* shown;              // on the terminal once the dialog is there
    std::vector<std::string> typed; // text typed, then Tab, for each
    std::vector<std::string> keys;
    int code;
    const char* taken;
};

class TakenOutput : public ::testing::TestWithParam<TakenRow> {};

TEST_P(TakenOutput, TheDialogIsWorkedOnTheTerminalAndOnlyTheResultIsTaken) {
    GalleryTerminal terminal;
    terminal.StartTakingOutput(GetParam().arguments);
    ASSERT_TRUE(terminal.WaitFor(GetParam().shown)) << terminal.Screen();
    for (const std::string& text : GetParam().typed) {
        terminal.Type(text);
        terminal.Keys({"Tab"});
    }
    terminal.Keys(GetParam().keys);
    EXPECT_EQ(terminal.WaitExit(), GetParam().code);
    EXPECT_EQ(terminal.TakenOutput(), GetParam().taken);
    EXPECT_EQ(terminal.ModesAfter(), terminal.ModesBefore());
    EXPECT_FALSE(terminal.AlternateScreenOn());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TakenOutput,
    ::testing::Values(
        TakenRow{"Login",
                 {"login"},
                 "User name:",
                 {"ann", "pass"},
                 {"BTab", "Enter"},
                 0,
                 "user: ann\nRemember me: off\nUse a secure connection: on\npassword: 4 characters\n"},
        TakenRow{"Calendar", {"calendar", "2024-02-10"}, "February", {}, {"Enter"}, 0, "2024-02-10\n"},
        TakenRow{"CancelledTakesNothing", {"calendar", "2024-02-10"}, "February", {}, {"Escape"}, 1, "\n"},
        TakenRow{"LoginCancelledTakesNothing", {"login"}, "User name:", {"ann"}, {"Escape"}, 1, "\n"},
        // Ctrl-C ends the program by SIGINT and gives the script nothing.
        TakenRow{"Interrupted", {"calendar", "2024-02-10"}, "February", {}, {"C-c"}, 128 + 2, "\n"}),
    NamedRows::RowName());

} // namespace
