// The file dialog browsing the real file system in a terminal.
#include <filesystem>
#include <gtest/gtest.h>

#include "support/GalleryTerminal.h"

namespace {

// Each test sets up the folder, calls Open() and then drives the dialog by keys. It waits for a
// text on the screen before sending keys that depend on it, because the gallery draws on its own
// time and Screen() shows only what is there at that moment. How a test ends is checked by the
// exit code and by the path left in the terminal.
class FileDialogTerminal : public ::testing::Test {
protected:
    // The gallery's open dialog for txt and csv files, in a folder holding a folder
    // "letters" and files of several kinds.
    void Open() {
        // The files are written before the start, so the dialog's first listing already holds
        // them.
        const TemporaryFolder& folder = _terminal.Folder();
        folder.WriteFile("letters/to-ann.txt");
        folder.WriteFile("notes.txt");
        folder.WriteFile("report.csv");
        folder.WriteFile("image.png");
        _terminal.Start({"open", "txt", "csv"});
        ASSERT_TRUE(_terminal.WaitFor("Files of type:")) << _terminal.Screen();
    }
    GalleryTerminal& Terminal() { return _terminal; }

private:
    GalleryTerminal _terminal;
};

TEST_F(FileDialogTerminal, OpensFoldersGoesUpFiltersAndReturnsTheChosenFile) {
    Open();
    std::string screen = Terminal().Screen();
    EXPECT_NE(screen.find("[All Files (*)"), std::string::npos) << "every file first: " << screen;
    EXPECT_NE(screen.find("> letters/"), std::string::npos) << screen;
    for (const char* file : {"notes.txt", "report.csv", "image.png"})
        EXPECT_NE(screen.find(file), std::string::npos) << file << screen;
    // Shift+Tab goes from the list to the filter, where All Files is selected; the first Down
    // takes txt and the second csv, the order of the arguments to Start.
    Terminal().Keys({"BTab", "Down", "Down"}); // the filter: csv files
    ASSERT_TRUE(Terminal().WaitFor("report.csv")) << Terminal().Screen();
    screen = Terminal().Screen();
    EXPECT_EQ(screen.find("notes.txt"), std::string::npos) << "only the files of the selected filter";
    EXPECT_EQ(screen.find("image.png"), std::string::npos);
    // Up selects txt, which brings notes.txt back, and Tab returns to the list, where letters/ is
    // still the selected row.
    Terminal().Keys({"Up", "Tab"});
    ASSERT_TRUE(Terminal().WaitFor("notes.txt"));

    Terminal().Keys({"Enter"}); // into letters
    ASSERT_TRUE(Terminal().WaitFor("to-ann.txt")) << Terminal().Screen();
    EXPECT_TRUE(Terminal().WaitFor("/letters"));
    Terminal().Keys({"BSpace"}); // up again
    ASSERT_TRUE(Terminal().WaitFor("notes.txt")) << Terminal().Screen();
    // The txt filter still hides report.csv and image.png, so the row below letters/ is notes.txt.
    Terminal().Keys({"Down", "Enter"});
    EXPECT_EQ(Terminal().WaitExit(), 0);
    EXPECT_TRUE(Terminal().WaitFor((Terminal().Folder() / "notes.txt").string())) << Terminal().Screen();
}

TEST_F(FileDialogTerminal, ANameThatDoesNotExistIsRefusedAndTheDialogStays) {
    Open();
    Terminal().Keys({"Tab"}); // the name field
    Terminal().Type("missing.txt");
    Terminal().Keys({"Enter"});
    // The message has the full path, so a bare name is looked up in the folder shown.
    ASSERT_TRUE(Terminal().WaitFor("There is no file " + (Terminal().Folder() / "missing.txt").string()))
        << Terminal().Screen();
    Terminal().Keys({"Enter"}); // OK on the message
    ASSERT_TRUE(Terminal().WaitFor("Files of type:")) << Terminal().Screen();
    EXPECT_EQ(Terminal().Screen().find("There is no file"), std::string::npos);
    // The refused name stays in the field: 11 is the length of "missing.txt".
    Terminal().Keys(std::vector<std::string>(11, "BSpace"));
    Terminal().Type("report.csv");
    Terminal().Keys({"Enter"});
    EXPECT_EQ(Terminal().WaitExit(), 0);
    EXPECT_TRUE(Terminal().WaitFor((Terminal().Folder() / "report.csv").string())) << Terminal().Screen();
}

TEST_F(FileDialogTerminal, AFolderThatCannotBeOpenedIsToldAndThePreviousOneStays) {
    Open();
    ASSERT_TRUE(Terminal().WaitFor("> letters/")) << Terminal().Screen();
    // The folder goes only after its row is on the screen and selected, so Enter acts on a row
    // whose folder no longer exists.
    std::filesystem::remove_all(Terminal().Folder() / "letters");
    Terminal().Keys({"Enter"});
    ASSERT_TRUE(Terminal().WaitFor("Cannot open the folder")) << Terminal().Screen();
    Terminal().Keys({"Enter"}); // OK on the message
    ASSERT_TRUE(Terminal().WaitFor("notes.txt")) << Terminal().Screen();
    EXPECT_EQ(Terminal().Screen().find("Cannot open"), std::string::npos);
    Terminal().Keys({"Escape"});
    EXPECT_EQ(Terminal().WaitExit(), 1);
}

TEST_F(FileDialogTerminal, ANameWithLineBreaksIsListedOnOneLineAndChosenByItsOwnBytes) {
    Terminal().Folder().WriteFile("two\nlines\r.txt");
    Open();
    ASSERT_TRUE(Terminal().WaitFor("two\\nlines\\r.txt")) << Terminal().Screen();
    Terminal().Keys({"End"}); // the last name: the list holds the test's own files too
    // The bracket is the field's left edge, which tells the field from the row in the list.
    ASSERT_TRUE(Terminal().WaitFor("[two\\nlines\\r.txt")) << "in the name field: " << Terminal().Screen();
    Terminal().Keys({"Enter"});
    EXPECT_EQ(Terminal().WaitExit(), 0) << Terminal().Screen();
}

} // namespace
