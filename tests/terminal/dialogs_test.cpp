// Dialogs of the gallery worked by keys in a terminal, their results printed.
#include <gtest/gtest.h>

#include "support/GalleryTerminal.h"

namespace {

// Works one gallery dialog per test in a GalleryTerminal: start the program, wait for a text that
// proves the dialog is drawn, send keys, then look for the result on the screen. The menu test
// stays in one program through dialog, message and menu, while the others wait for the exit and
// read what was printed. Waiting before the first keys matters, since the program runs beside the
// test and draws in its own time.
TEST(MenuTerminal, RunsTheChosenDialogThenTellsItsResultAndComesBack) {
    GalleryTerminal terminal;
    terminal.Start({});
    ASSERT_TRUE(terminal.WaitFor("> find-replace")) << terminal.Screen();
    terminal.Keys({"Down", "Enter"});
    ASSERT_TRUE(terminal.WaitFor("February")) << terminal.Screen(); // the calendar on its sample date
    // Left steps back one day from the sample date, 29 February 2024, giving the 28th that the
    // message tells.
    terminal.Keys({"Left", "Space", "Enter"});
    ASSERT_TRUE(terminal.WaitFor("2024-02-28")) << terminal.Screen();
    terminal.Keys({"Enter"}); // OK on the message
    // The menu comes back with the calendar line still selected, and the message must have left
    // the screen.
    ASSERT_TRUE(terminal.WaitFor("> calendar")) << terminal.Screen();
    EXPECT_EQ(terminal.Screen().find("2024-02-28"), std::string::npos);
    terminal.Keys({"Escape"});
    EXPECT_EQ(terminal.WaitExit(), 0);
}

TEST(CalendarTerminal, ArrowsMoveInTheDayGridSpaceChoosesAndEnterConfirms) {
    GalleryTerminal terminal;
    terminal.Start({"calendar", "2024-02-10"});
    ASSERT_TRUE(terminal.WaitFor("[10]")) << terminal.Screen();
    terminal.Keys({"Down", "Right", "Space"}); // a week later, then the day after
    // 10 + 7 + 1 = 18. The brackets mark the chosen day, so this wait shows that Space took effect
    // before Enter confirms.
    ASSERT_TRUE(terminal.WaitFor("[18]")) << terminal.Screen();
    terminal.Keys({"Enter"});
    EXPECT_EQ(terminal.WaitExit(), 0);
    EXPECT_TRUE(terminal.WaitFor("2024-02-18")) << terminal.Screen();
}

TEST(FolderTerminal, ArrowsOpenAndWalkTheTreeAndEnterChoosesTheSelectedFolder) {
    GalleryTerminal terminal;
    terminal.Folder().WriteFile("alpha/inner/file.txt");
    terminal.Folder().WriteFile("beta/file.txt");
    terminal.Start({"folder", terminal.Folder().Path().string()});
    ASSERT_TRUE(terminal.WaitFor("[+] " + terminal.Folder().Path().filename().string())) << terminal.Screen();
    terminal.Keys({"Right"}); // opens the folder
    ASSERT_TRUE(terminal.WaitFor("[+] alpha")) << terminal.Screen();
    EXPECT_TRUE(terminal.WaitFor("beta"));
    terminal.Keys({"Right", "Space"}); // to alpha, then open it as its button does
    ASSERT_TRUE(terminal.WaitFor("[-] alpha")) << terminal.Screen();
    // With alpha open, Down goes to its child inner, and Enter returns that folder's full path.
    terminal.Keys({"Down", "Enter"});
    EXPECT_EQ(terminal.WaitExit(), 0);
    EXPECT_TRUE(terminal.WaitFor((terminal.Folder() / "alpha" / "inner").string())) << terminal.Screen();
}

TEST(LoginTerminal, TheTypedUserAndChecksComeBackAndThePasswordOnlyByItsLength) {
    GalleryTerminal terminal;
    terminal.Start({"login"});
    ASSERT_TRUE(terminal.WaitFor("User name:")) << terminal.Screen();
    terminal.Type("anne");
    terminal.Keys({"Tab"});
    terminal.Type("s3cret pass");
    // One asterisk for each of the 11 characters, the space included. Waiting for all of them
    // makes the search for the plain text meaningful, as the typing has been drawn by then.
    ASSERT_TRUE(terminal.WaitFor("[***********")) << terminal.Screen();
    EXPECT_EQ(terminal.Screen().find("s3cret"), std::string::npos);
    terminal.Keys({"Tab", "Space", "Tab", "Enter", "M-o"}); // both checks toggled, then OK
    EXPECT_EQ(terminal.WaitExit(), 0);
    ASSERT_TRUE(terminal.WaitFor("password: 11 characters")) << terminal.Screen();
    const std::string screen = terminal.Screen();
    // Each check was toggled once, so the first started off and the second on.
    EXPECT_NE(screen.find("user: anne\nRemember me: on\nUse a secure connection: off\n"), std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("s3cret"), std::string::npos);
}

TEST(OptionsTerminal, ChecksSpinnerAndComboAreWorkedByKeysAndPrinted) {
    GalleryTerminal terminal;
    terminal.Start({"options"});
    ASSERT_TRUE(terminal.WaitFor("Show line numbers")) << terminal.Screen();
    // Alt toggles the check; Enter would open the combo's list, Alt-O is OK.
    terminal.Keys({"M-w", "M-t", "Up", "Up", "M-h", "Down", "M-o"});
    EXPECT_EQ(terminal.WaitExit(), 0);
    // The line numbers check gets no key and keeps its starting value; the other three values come
    // from the keys above.
    EXPECT_TRUE(terminal.WaitFor("line numbers: on\nwrap: on\ntab width: 6\ntheme: Dark"))
        << terminal.Screen();
}

} // namespace
