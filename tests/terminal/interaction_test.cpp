// How a person works the gallery's windows in the terminal: Tab in reading order,
// Alt and a letter, Enter on a check, the calendar's keys, the mouse, F1.
#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "common/ScopedEnvironment.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;

// Follows one folder from the toggle to the result: Enter on the toggle opens the chooser, Enter
// there adds the folder shown, and OK prints the list joined by colons, with the new folder after
// /usr.
TEST(PathEditorTerminal, EnterOnTheAddToggleAddsTheFolderShownInsteadOfClosing) {
    GalleryTerminal terminal;
    terminal.Start({"path-editor", "/usr"});
    ASSERT_TRUE(terminal.WaitFor("[ ] Add a directory")) << terminal.Screen();
    terminal.Keys({"Tab", "Enter"}); // from the list to the Add toggle
    ASSERT_TRUE(terminal.WaitFor("Choose a folder")) << terminal.Screen();
    terminal.Keys({"Enter"}); // no row selected: the folder shown
    const std::string folder = terminal.Folder().Path().string();
    // The marker before the path shows that the added folder is now the selected row of the list.
    ASSERT_TRUE(terminal.WaitFor("> " + folder)) << terminal.Screen();
    terminal.Keys({"M-k"}); // OK: its O went to Move down before it
    EXPECT_EQ(terminal.WaitExit(), 0);
    EXPECT_TRUE(terminal.WaitFor("/usr:" + folder)) << terminal.Screen();
}

// Works the dialog by Alt and letters first, then by Tab alone, so that both ways are seen to
// reach the same controls.
TEST(FindTerminal, AltAndALetterTogglesFocusesAndPressesAndTabFollowsTheScreen) {
    GalleryTerminal terminal;
    terminal.Folder().WriteFile("notes.txt", "The quick brown fox\njumps over\nthe lazy dog.\nA fox.\n");
    terminal.Start({"find-replace", "notes.txt"});
    ASSERT_TRUE(terminal.WaitFor("^F Find")) << terminal.Screen();
    terminal.Keys({"C-f"});
    ASSERT_TRUE(terminal.WaitFor("[ ] Match case")) << terminal.Screen();
    EXPECT_TRUE(terminal.WaitFor(
        "Tab next  Space toggle  PgUp/PgDn page  Enter Find Next  Esc cancel  Alt+letter jump"))
        << terminal.Screen();
    terminal.Keys({"M-m"});
    ASSERT_TRUE(terminal.WaitFor("[x] Match case")) << terminal.Screen();
    terminal.Keys({"M-f"}); // Find what
    terminal.Type("Fox");
    // The text has "fox" only in small letters, so "Fox" is not found while Match case is on.
    terminal.Keys({"M-i"}); // Find Next: the case no longer matches
    ASSERT_TRUE(terminal.WaitFor("Cannot find")) << terminal.Screen();
    terminal.Keys({"Enter", "M-m", "M-i"});
    ASSERT_TRUE(terminal.WaitFor("(3 selected)")) << terminal.Screen();

    // From the field: Find Next, Match case, Cancel, Match whole word, the
    // direction, the tabs.
    terminal.Keys({"M-f", "Tab", "Tab", "Space"});
    ASSERT_TRUE(terminal.WaitFor("[x] Match case")) << terminal.Screen();
    // Four Tabs from Match case pass Cancel, Match whole word and the direction and stop on the
    // tabs, where Right turns to the Replace page with its own button.
    terminal.Keys({"Tab", "Tab", "Tab", "Tab", "Right"});
    EXPECT_TRUE(terminal.WaitFor("<Replace>")) << terminal.Screen();
}

// One window and what Enter does in it. The same words are looked for in the hint line and then
// borne out by `after`, so a hint that promises something else fails.
struct EnterRow {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> before; // keys that open the window
    const char* shown;               // a text of that window
    const char* typed;               // then typed
    const char* hint;                // what the hint line says Enter does
    const char* after;               // shown once Enter did it
};

class EnterTerminal : public ::testing::TestWithParam<EnterRow> {};

// The hint line names what Enter does, and Enter does that.
TEST_P(EnterTerminal, TheHintLineNamesWhatEnterDoes) {
    GalleryTerminal terminal;
    terminal.Folder().WriteFile("notes.txt", "The quick brown fox\njumps over\nthe lazy dog.\nA fox.\n");
    terminal.Start(GetParam().arguments);
    // The hint line has "Esc" in each of these windows, so this waits for the first drawing
    // whatever the row starts.
    ASSERT_TRUE(terminal.WaitFor("Esc")) << terminal.Screen();
    terminal.Keys(GetParam().before);
    ASSERT_TRUE(terminal.WaitFor(GetParam().shown)) << terminal.Screen();
    terminal.Type(GetParam().typed);
    // The blanks before "Enter" and the "Esc cancel" after it pin down the whole entry, so a
    // longer name for the action would not match.
    EXPECT_TRUE(terminal.WaitFor(std::string("  Enter ") + GetParam().hint + "  Esc cancel"))
        << terminal.Screen();
    terminal.Keys({"Enter"});
    EXPECT_TRUE(terminal.WaitFor(GetParam().after)) << terminal.Screen();
}

// In GoTo, BSpace removes what the field opens with before 3 is typed; "the lazy dog." has 13
// characters, so Col 14 is just past its end. In QuitQuestion, the typed x makes the text
// modified, Escape brings up the question and Enter takes Cancel, so the editor is still there
// with the x in its text.
INSTANTIATE_TEST_SUITE_P(
    Windows, EnterTerminal,
    ::testing::Values(
        EnterRow{
            "Find", {"find-replace", "notes.txt"}, {"C-f"}, "Find what:", "fox", "Find Next", "(3 selected)"},
        EnterRow{"Replace",
                 {"find-replace", "notes.txt"},
                 {"C-r"},
                 "Replace with:",
                 "fox",
                 "Find Next",
                 "(3 selected)"},
        EnterRow{"GoTo",
                 {"find-replace", "notes.txt"},
                 {"C-g", "BSpace"},
                 "Line number:",
                 "3",
                 "Go To",
                 "Ln 3, Col 14"},
        EnterRow{"QuitQuestion",
                 {"find-replace", "notes.txt"},
                 {"x", "Escape"},
                 "unsaved changes",
                 "",
                 "Cancel",
                 "xThe quick"},
        EnterRow{"AddedOK", {"calendar", "2024-02-10"}, {}, "[10]", "", "OK", "2024-02-10"}),
    NamedRows::RowName());

// The date is followed by hand through the whole test, each step starting from the day the last
// one left, so a changed key shifts all the days expected after it.
TEST(CalendarTerminal, TabGoesMonthRowThenTheDaysThenOKAndArrowsCrossIntoTheNeighbouringMonths) {
    GalleryTerminal terminal;
    terminal.Start({"calendar", "2024-02-01"});
    ASSERT_TRUE(terminal.WaitFor("[ 1]")) << terminal.Screen();
    // One day back from February 1 is January 31.
    terminal.Keys({"Left"});
    ASSERT_TRUE(terminal.WaitFor("January")) << terminal.Screen();
    EXPECT_TRUE(terminal.WaitFor("[31]")) << terminal.Screen();
    terminal.Keys({"Right", "Up"}); // back to the 1st, then a week before it
    ASSERT_TRUE(terminal.WaitFor("[25]")) << terminal.Screen();
    // A page is a month and keeps the day: January 25, February 25, March 25.
    terminal.Keys({"PageDown", "PageDown"});
    ASSERT_TRUE(terminal.WaitFor("March")) << terminal.Screen();
    terminal.Keys({"PageUp", "Down"}); // February the 25th, then a week later: March
    ASSERT_TRUE(terminal.WaitFor("March")) << terminal.Screen();
    // 2024 is a leap year, so a week after February 25 is day 32 - 29 = 3 of March.
    EXPECT_TRUE(terminal.WaitFor("[ 3]")) << terminal.Screen();

    // Back from the days: Next, the year, the month, Previous; Enter on Previous.
    terminal.Keys({"BTab", "BTab", "BTab", "BTab", "Enter"});
    ASSERT_TRUE(terminal.WaitFor("February")) << terminal.Screen();
    terminal.Keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Enter"}); // month, year, Next, days, OK
    EXPECT_EQ(terminal.WaitExit(), 0);
    EXPECT_TRUE(terminal.WaitFor("2024-02-03")) << terminal.Screen();
}

TEST(MouseTerminal, AClickTogglesPicksADayAndPressesAButton) {
    GalleryTerminal terminal;
    terminal.Start({"calendar", "2024-02-10"});
    ASSERT_TRUE(terminal.WaitFor("[10]")) << terminal.Screen();
    // The found column is that of the blank before the number, so one more is on its first digit.
    const auto [x, y] = terminal.Find(" 21 ");
    terminal.Click(x + 1, y);
    ASSERT_TRUE(terminal.WaitFor("[21]")) << terminal.Screen();
    // Looked up anew before each click, on the screen as it is by then.
    const auto [nextX, nextY] = terminal.Find("[ Next ]");
    terminal.Click(nextX + 2, nextY);
    ASSERT_TRUE(terminal.WaitFor("March")) << terminal.Screen();
    // One column in is the blank between the bracket and the O: the whole button takes the click,
    // not just its letters. The day clicked was kept through Next, hence March 21 at the end.
    const auto [okX, okY] = terminal.Find("[ OK ]");
    terminal.Click(okX + 1, okY);
    EXPECT_EQ(terminal.WaitExit(), 0);
    EXPECT_TRUE(terminal.WaitFor("2024-03-21")) << terminal.Screen();
}

TEST(MouseTerminal, ADragOverTheEditorSelectsTheWheelMovesAndClicksToggleACheckAndPickAPage) {
    GalleryTerminal terminal;
    terminal.Folder().WriteFile("notes.txt", "The quick brown fox\njumps over\nthe lazy dog.\nA fox.\n");
    terminal.Start({"find-replace", "notes.txt"});
    ASSERT_TRUE(terminal.WaitFor("^F Find")) << terminal.Screen();
    const auto [x, y] = terminal.Find("The quick");
    // With four numbers the mouse is pressed at the first place and released at the second.
    // "quick" takes up columns 4 to 8 of the line, counted from 0, so the release at 9 is just
    // past it, which the editor, counting from 1, calls Col 10.
    terminal.Click(x + 4, y, x + 9, y); // "quick"
    ASSERT_TRUE(terminal.WaitFor("Ln 1, Col 10 (5 selected)")) << terminal.Screen();
    terminal.WheelDown(x, y);
    ASSERT_TRUE(terminal.WaitFor("Ln 4, Col 7")) << terminal.Screen(); // three lines down
    terminal.Keys({"C-f"});
    ASSERT_TRUE(terminal.WaitFor("[ ] Match case")) << terminal.Screen();
    const auto [checkX, checkY] = terminal.Find("[ ] Match case");
    // Lands on the label and not between the brackets, so the text of a check must take clicks
    // too.
    terminal.Click(checkX + 5, checkY);
    EXPECT_TRUE(terminal.WaitFor("[x] Match case")) << terminal.Screen();
    // The neighbouring Go To tells the tab from other places that say Replace; two columns in is
    // the second letter of its name.
    const auto [tabX, tabY] = terminal.Find(" Replace  Go To");
    terminal.Click(tabX + 2, tabY);
    EXPECT_TRUE(terminal.WaitFor("<Replace>")) << terminal.Screen();
}

TEST(FolderTerminal, TypingANameAndAClickMoveInTheTreeAndThePathLineFollows) {
    GalleryTerminal terminal;
    for (const char* folder : {"alpha/inner", "beta", "bravo", "charlie"})
        terminal.Folder().WriteFile(std::string(folder) + "/file.txt");
    const std::string root = terminal.Folder().Path().string();
    terminal.Start({"folder", root}, 100, 40);
    ASSERT_TRUE(terminal.WaitFor("[+] " + terminal.Folder().Path().filename().string())) << terminal.Screen();
    terminal.Keys({"Right"});
    ASSERT_TRUE(terminal.WaitFor("charlie")) << terminal.Screen();
    // Both letters are needed: b alone also fits beta, which comes before bravo.
    terminal.Type("br");
    ASSERT_TRUE(terminal.WaitFor(root + "/bravo")) << terminal.Screen();
    const auto [x, y] = terminal.Find("beta");
    terminal.Click(x + 1, y);
    // The path line showed bravo until the click, so this text can only come from the new
    // selection.
    ASSERT_TRUE(terminal.WaitFor(root + "/beta")) << terminal.Screen();
    terminal.Keys({"Enter"});
    EXPECT_EQ(terminal.WaitExit(), 0);
    EXPECT_TRUE(terminal.WaitFor(root + "/beta")) << terminal.Screen();
}

TEST(HelpTerminal, F1ShowsTheKeysAndEnterTakesThemAway) {
    GalleryTerminal terminal;
    terminal.Start({"login"});
    ASSERT_TRUE(terminal.WaitFor("User name:")) << terminal.Screen();
    terminal.Keys({"F1"});
    ASSERT_TRUE(terminal.WaitFor("Alt+letter        press, toggle or go to")) << terminal.Screen();
    terminal.Keys({"Enter"});
    ASSERT_TRUE(terminal.WaitFor("User name:")) << terminal.Screen();
    EXPECT_EQ(terminal.Screen().find("Alt+letter        press"), std::string::npos);
    // Typed without moving the focus first: closing the help must give it back to the user name
    // field.
    terminal.Type("anne");
    ASSERT_TRUE(terminal.WaitFor("[anne")) << terminal.Screen();
}

// The letter Alt takes to a button is underlined where it shows, columns counted
// by display width: after a wide mark, on the letter and not on the mark's second half.
TEST(LoginTerminal, TheAltLetterIsUnderlinedInItsColumnAfterAWideCharacter) {
    // This and the resource path are set before Start, so that the gallery begins with them in its
    // environment.
    const ScopedEnvironment locale{"LC_ALL", "C.UTF-8"};
    GalleryTerminal terminal;
    // Gives the Cancel button a title in corner brackets, each of them two columns wide.
    terminal.Folder().WriteFile("resources/l_VynBasicAuthenticationPanel.VynRsc",
                                "cancel.Title = \"\u300CCancel\u300D\";\n");
    const std::string resources = (terminal.Folder().Path() / "resources").string();
    const ScopedEnvironment path{"VYN_RESOURCE_PATH", resources.c_str()};
    terminal.Start({"login"});
    ASSERT_TRUE(terminal.WaitFor("[ \u300CCancel\u300D ]")) << terminal.Screen();
    // The escape sequence turns underlining on. It has to stand between the wide mark and the C;
    // counting the mark as one column would put it too early.
    EXPECT_NE(terminal.ScreenWithAttributes().find("\u300C\x1b[4mC"), std::string::npos)
        << terminal.ScreenWithAttributes();
    // The letter still works with the brackets around the title, and cancelling ends with code 1.
    terminal.Keys({"M-c"}); // Cancel
    EXPECT_EQ(terminal.WaitExit(), 1);
}

} // namespace
