// Alt letters that stay: the find dialog's Cancel is Alt-C on every page, and the
// OK and Cancel the terminal adds below the calendar have letters of their own.
#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;

// `shown` is a text of the page itself: the test waits for it to know the page is open, and later
// looks for its absence to know the page is closed.
struct PageRow {
    const char* name;
    const char* opening; // the editor's key for the page
    const char* shown;
};

// Keys are written as tmux names them: C- is Ctrl and M- is Alt.
const PageRow kPages[] = {
    {"Find", "C-f", "Find what:"}, {"Replace", "C-r", "Replace with:"}, {"GoTo", "C-g", "Line number:"}};

class CancelLetter : public ::testing::TestWithParam<PageRow> {};

TEST_P(CancelLetter, AltCClosesTheFindDialogAndTogglesNothing) {
    GalleryTerminal terminal;
    terminal.Folder().WriteFile("notes.txt", "one\n");
    terminal.Start({"find-replace", "notes.txt"});
    ASSERT_TRUE(terminal.WaitFor("Ln 1")) << terminal.Screen();
    terminal.Keys({GetParam().opening});
    ASSERT_TRUE(terminal.WaitFor(GetParam().shown)) << terminal.Screen();
    terminal.Keys({"M-c"});
    // The wait is for the editor's own key hints, so the check that the page's text is gone reads
    // a screen drawn after the dialog closed.
    ASSERT_TRUE(terminal.WaitFor("^F Find")) << terminal.Screen();
    EXPECT_EQ(terminal.Screen().find(GetParam().shown), std::string::npos) << terminal.Screen();
    // Whichever page was closed, the dialog is opened again on Replace: had Alt-C ticked an option
    // instead of only cancelling, its box would now show an x.
    terminal.Keys({"C-r"}); // the options as they were left
    ASSERT_TRUE(terminal.WaitFor("Replace with:")) << terminal.Screen();
    EXPECT_EQ(terminal.Screen().find("[x]"), std::string::npos) << terminal.Screen();
}

INSTANTIATE_TEST_SUITE_P(Pages, CancelLetter, ::testing::ValuesIn(kPages), NamedRows::RowName());

struct AddedRow {
    const char* name;
    const char* key;
    int code;
    const char* output;
};

// Right moves the calendar one day on from 2024-02-03, so OK prints 2024-02-04 and exits with 0,
// while Cancel exits with 1.
const AddedRow kAdded[] = {{"OK", "M-o", 0, "2024-02-04\n"}, {"Cancel", "M-c", 1, ""}};

class CalendarLetters : public ::testing::TestWithParam<AddedRow> {};

TEST_P(CalendarLetters, AltPressesTheAddedButtonAndItsLetterIsUnderlined) {
    GalleryTerminal terminal;
    terminal.StartTakingOutput({"calendar", "2024-02-03"});
    ASSERT_TRUE(terminal.WaitFor("Sun  Mon")) << terminal.Screen();
    const std::string drawn = terminal.ScreenWithAttributes();
    // The underline starts between the bracket's blank and the letter, so the O of OK, and below
    // it the C of Cancel, is what gets marked.
    EXPECT_NE(drawn.find("[ \x1b[4mO"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("[ \x1b[4mC"), std::string::npos) << drawn;
    // Moving off the starting day first shows that OK returns the day chosen, not the argument
    // echoed back.
    terminal.Keys({"Right", GetParam().key});
    EXPECT_EQ(terminal.WaitExit(), GetParam().code) << terminal.Screen();
    if (GetParam().code == 0) {
        EXPECT_EQ(terminal.TakenOutput(), GetParam().output);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, CalendarLetters, ::testing::ValuesIn(kAdded), NamedRows::RowName());

} // namespace
