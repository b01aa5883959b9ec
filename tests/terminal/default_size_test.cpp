// Every gallery window at 80 x 24, the default terminal's size: the menu, each
// dialog run from it, the windows they open and the F1 help all fit and work.
#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;

constexpr char tooSmall[] = "too small";

struct CommandRow {
    const char* name;
    int line;                                                 // in the menu
    const char* shown;                                        // once the dialog is open
    std::vector<std::pair<std::string, std::string>> windows; // a key that opens a window, and what it shows
};

const CommandRow kCommands[] = {
    {"FindReplace",
     0,
     "Sample text",
     {{"C-f", "Find what:"}, {"C-r", "Replace with:"}, {"C-g", "Line number:"}}},
    {"Calendar", 1, "Sun  Mon", {}},
    {"Folder", 2, "Choose a folder", {}},
    {"PathEditor", 3, "Directories:", {{"Tab", ""}, {"Enter", "Folder:"}}},
    {"Login", 4, "User name:", {}},
    {"Options", 5, "Show line numbers", {}},
    {"Open", 6, "Files of type:", {}},
};

class DefaultSize : public ::testing::TestWithParam<CommandRow> {
protected:
    // Waits for `text` and finds no window too large for the terminal, and the hint
    // line below a window whole, up to its last hint.
    void ExpectShown(const std::string& text) {
        ASSERT_TRUE(_terminal.WaitFor(text)) << _terminal.Screen();
        const std::string screen = _terminal.Screen();
        EXPECT_EQ(screen.find(tooSmall), std::string::npos) << screen;
        const std::string bottom = screen.substr(screen.rfind("\n", screen.size() - 2) + 1);
        if (bottom.starts_with("Tab next")) {
            EXPECT_NE(bottom.find("F1 help"), std::string::npos) << bottom;
        }
    }
    GalleryTerminal _terminal;
};

TEST_P(DefaultSize, TheDialogAndItsWindowsFitAndClose) {
    _terminal.Start({}, 80, 24);
    ExpectShown("Enter opens the selected dialog");
    for (int i = 0; i < GetParam().line; ++i)
        _terminal.Keys({"Down"});
    _terminal.Keys({"Enter"});
    ExpectShown(GetParam().shown);
    for (const auto& [key, shown] : GetParam().windows) {
        _terminal.Keys({key});
        if (shown.empty()) continue;
        ExpectShown(shown);
        _terminal.Keys({"F1"});
        ExpectShown("Tab, Shift-Tab");
        _terminal.Keys({"Escape", "Escape"}); // the help, the window
    }
    _terminal.Keys({"F1"});
    ExpectShown("Tab, Shift-Tab");
    _terminal.Keys({"Escape"});
    ASSERT_TRUE(_terminal.WaitFor(GetParam().shown)) << _terminal.Screen();
    _terminal.Keys({"Escape"});
    ExpectShown("[ OK ]"); // the box that tells how the dialog ended
    _terminal.Keys({"Enter"});
    ExpectShown("Enter opens the selected dialog");
    _terminal.Keys({"Escape"});
    EXPECT_GE(_terminal.WaitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, DefaultSize, ::testing::ValuesIn(kCommands), NamedRows::RowName());

} // namespace
