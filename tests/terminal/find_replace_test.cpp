// The find-and-replace gallery worked by keys in a terminal, its file read back.
#include <filesystem>

#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"

namespace {

// Works the gallery's find, replace and go-to-line dialogs by keys and checks the status line, the
// messages and the bytes of the file. Open writes notes.txt and then starts the editor on it; from
// there each test waits for a text on the screen before it relies on it, as the editor runs in its
// own process. The file changes only on Ctrl+S, so reading it back tells an unsaved edit from a
// saved one. The editor ends with 0 when nothing is left unsaved and with 1 when changes are
// discarded.
constexpr char editorTitle[] = "notes.txt";

class FindReplaceTerminal : public ::testing::Test {
protected:
    // Opens `bytes` as notes.txt in the gallery.
    void Open(const std::string& bytes) {
        _terminal.Folder().WriteFile("notes.txt", bytes);
        _terminal.Start({"find-replace", "notes.txt"});
        ASSERT_TRUE(_terminal.WaitFor(editorTitle)) << _terminal.Screen();
    }
    GalleryTerminal& Terminal() { return _terminal; }
    std::string File() const { return ReadFile(_terminal.Folder() / "notes.txt"); }
    // Nothing but the file and what the terminal's shell writes: no file left
    // half written beside it.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        // The closing dot leaves out notes.txt itself, while anything may stand before the name or
        // after that dot, so hidden files count too.
        for (const auto& entry : std::filesystem::directory_iterator(_terminal.Folder().Path()))
            if (entry.path().filename().string().find("notes.txt.") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }

private:
    GalleryTerminal _terminal;
};

TEST_F(FindReplaceTerminal, FindNextSelectsEachOccurrenceThenQuittingLeavesTheFileAsItWas) {
    const std::string text = "The quick brown fox\njumps over\nthe fox.\n";
    Open(text);
    Terminal().Keys({"C-f"});
    ASSERT_TRUE(Terminal().WaitFor("Find Next"));
    Terminal().Type("fox");
    Terminal().Keys({"Enter"});
    // The caret stands behind the match: "fox" fills columns 17 to 19, so column 20 is shown.
    EXPECT_TRUE(Terminal().WaitFor("Ln 1, Col 20 (3 selected)")) << Terminal().Screen();
    Terminal().Keys({"Enter"});
    EXPECT_TRUE(Terminal().WaitFor("Ln 3, Col 8 (3 selected)")) << Terminal().Screen();
    Terminal().Keys({"Escape"});
    ASSERT_TRUE(Terminal().WaitFor("^S Save"));
    EXPECT_EQ(Terminal().Screen().find("Find Next"), std::string::npos) << "the dialog closed";
    Terminal().Keys({"C-g"});
    ASSERT_TRUE(Terminal().WaitFor("Line number:"));
    Terminal().Type("2"); // replaces the number shown, which is selected
    Terminal().Keys({"Enter", "Escape"});
    // "jumps over" has 10 characters, so with the whole line selected the caret is in column 11.
    EXPECT_TRUE(Terminal().WaitFor("Ln 2, Col 11 (10 selected)")) << Terminal().Screen(); // the line
    // With no dialog open Escape quits, and without an edit it asks nothing.
    Terminal().Keys({"Escape"});
    EXPECT_EQ(Terminal().WaitExit(), 0);
    EXPECT_TRUE(Terminal().WaitFor("notes.txt: unchanged")) << Terminal().Screen();
    EXPECT_EQ(File(), text);
}

TEST_F(FindReplaceTerminal, AWordThatIsNotThereIsToldInAMessageBoxAboveTheDialog) {
    Open("The quick brown fox\n");
    Terminal().Keys({"C-f"});
    ASSERT_TRUE(Terminal().WaitFor("Find Next"));
    Terminal().Type("zebra");
    Terminal().Keys({"Enter"});
    ASSERT_TRUE(Terminal().WaitFor("Cannot find \"zebra\"")) << Terminal().Screen();
    Terminal().Keys({"Enter"}); // OK
    // A failed search leaves the caret where it was, at the start of the text.
    ASSERT_TRUE(Terminal().WaitFor("Ln 1, Col 1")) << Terminal().Screen();
    EXPECT_EQ(Terminal().Screen().find("Cannot find"), std::string::npos);
    EXPECT_NE(Terminal().Screen().find("Find Next"), std::string::npos) << "the dialog stays";
}

// Both ways of closing the box are tried on the Find page, and Escape on the Replace page as well.
struct NotFoundRow {
    const char* name;
    const char* page;  // the key that opens the dialog on its page
    const char* close; // the key that closes the not-found box
};

class NotFoundTerminal : public FindReplaceTerminal, public ::testing::WithParamInterface<NotFoundRow> {};

// Escape or OK on the box: the dialog stays above the text, the unsaved edit is
// still there and can be saved.
TEST_P(NotFoundTerminal, ClosingTheBoxKeepsTheDialogAndTheEdits) {
    Open("The quick brown fox\n");
    Terminal().Type("edited ");
    ASSERT_TRUE(Terminal().WaitFor("Modified"));
    Terminal().Keys({GetParam().page});
    // The button is on both pages, so the one wait serves Ctrl+F and Ctrl+R.
    ASSERT_TRUE(Terminal().WaitFor("Find Next")) << Terminal().Screen();
    Terminal().Type("zebra");
    Terminal().Keys({"Enter"});
    ASSERT_TRUE(Terminal().WaitFor("Cannot find \"zebra\"")) << Terminal().Screen();
    Terminal().Keys({GetParam().close});
    // "edited " is 7 characters typed at the top, so the caret is still in column 8 after the
    // failed search.
    ASSERT_TRUE(Terminal().WaitFor("Ln 1, Col 8")) << Terminal().Screen();
    EXPECT_EQ(Terminal().Screen().find("Cannot find"), std::string::npos) << Terminal().Screen();
    EXPECT_NE(Terminal().Screen().find("Find Next"), std::string::npos) << "the dialog stays";
    // This Escape closes the dialog; the one on the box closed the box alone. The save key then
    // goes to the text.
    Terminal().Keys({"Escape", "C-s"});
    ASSERT_TRUE(Terminal().WaitFor("Saved")) << Terminal().Screen();
    EXPECT_EQ(File(), "edited The quick brown fox\n");
    Terminal().Keys({"Escape"});
    EXPECT_EQ(Terminal().WaitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, NotFoundTerminal,
                         ::testing::Values(NotFoundRow{"FindEscape", "C-f", "Escape"},
                                           NotFoundRow{"ReplaceEscape", "C-r", "Escape"},
                                           NotFoundRow{"FindOK", "C-f", "Enter"}),
                         NamedRows::RowName());

TEST_F(FindReplaceTerminal, TypingMovingAndSelectingEditTheTextThatIsSaved) {
    Open("abc\ndef\n");
    Terminal().Keys({"End"});
    Terminal().Type("é€😀"); // 2, 3 and 4 bytes; the last two characters in one key each
    // Backspace removes the whole 4-byte character and leaves "abcé€"; the two shifted steps
    // select "de" in the line below.
    Terminal().Keys({"BSpace", "Down", "Home", "S-Right", "S-Right"});
    Terminal().Type("X"); // replaces the selected "de"
    // From behind the X, Up lands between a and b, and Delete takes the b: "acé€". End and Left
    // stop before the €, two shifted steps select "cé", and Delete leaves "a€" with the caret
    // between them, where Enter breaks the line.
    Terminal().Keys({"Up", "Delete", "End", "Left", "S-Left", "S-Left", "Delete", "Enter"});
    ASSERT_TRUE(Terminal().WaitFor("Modified")) << Terminal().Screen();
    Terminal().Keys({"C-s"});
    ASSERT_TRUE(Terminal().WaitFor("Saved")) << Terminal().Screen();
    EXPECT_EQ(File(), "a\n€\nXf\n");
}

TEST_F(FindReplaceTerminal, EscapeOnATerminalTooSmallStillAsksBeforeDroppingChanges) {
    Open("one\n");
    Terminal().Type("edited ");
    ASSERT_TRUE(Terminal().WaitFor("Modified"));
    // 30 columns by 10 rows is less than the editor can draw in, so it shows a notice in place of
    // the text while keys still work.
    Terminal().Resize(30, 10);
    ASSERT_TRUE(Terminal().WaitFor("too small"));
    Terminal().Keys({"Escape"}); // asks, in a box too wide as well
    Terminal().Keys({"Escape"}); // which Escape answers No
    Terminal().Resize(100, 30);
    // The text coming back with the edit shows that neither Escape ended the editor or dropped the
    // change.
    EXPECT_TRUE(Terminal().WaitFor("edited one")) << Terminal().Screen();
    Terminal().Keys({"C-s"});
    ASSERT_TRUE(Terminal().WaitFor("Saved"));
    EXPECT_EQ(File(), "edited one\n");
}

// `before` and `after` are whole files, compared byte for byte, line breaks included.
struct ReplaceRow {
    const char* name;
    const char* before;
    const char* after;
};
using NamedRows::PrintTo;

class ReplaceAllTerminal : public FindReplaceTerminal, public ::testing::WithParamInterface<ReplaceRow> {};

TEST_P(ReplaceAllTerminal, SavedFileIsTheReplacedTextWithItsOwnLineBreaks) {
    Open(GetParam().before);
    Terminal().Keys({"C-r"});
    ASSERT_TRUE(Terminal().WaitFor("Replace All"));
    Terminal().Type("fox");
    Terminal().Keys({"Tab"});
    Terminal().Type("cat");
    // From the replacement field three Tabs reach the Replace All button; Escape is for the dialog
    // and must come after Enter.
    Terminal().Keys({"Tab", "Tab", "Tab", "Enter", "Escape"}); // Replace All, then close
    ASSERT_TRUE(Terminal().WaitFor("Modified")) << Terminal().Screen();
    EXPECT_EQ(File(), GetParam().before) << "nothing written before saving";
    Terminal().Keys({"C-s"});
    ASSERT_TRUE(Terminal().WaitFor("Saved")) << Terminal().Screen();
    EXPECT_EQ(File(), GetParam().after);
    Terminal().Keys({"Escape"});
    EXPECT_EQ(Terminal().WaitExit(), 0);
    EXPECT_TRUE(Terminal().WaitFor("notes.txt: saved"));
    // Read once more after the editor has ended: quitting must not alter what was saved.
    EXPECT_EQ(File(), GetParam().after);
    EXPECT_TRUE(Leftovers().empty());
}

// "Lf" has an empty line and no break at its end, and neither may change. In "ByteOrderMark" the
// literals are split because a hex escape takes in every hex digit after it: the f of "fox" and
// the c and a of "cat" would become part of \xBF.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, ReplaceAllTerminal,
    ::testing::Values(ReplaceRow{"Lf", "a fox\nthe fox é\n\nfox", "a cat\nthe cat é\n\ncat"},
                      ReplaceRow{"CrLf", "a fox\r\nthe fox é\r\n", "a cat\r\nthe cat é\r\n"},
                      ReplaceRow{"ByteOrderMark",
                                 "\xEF\xBB\xBF"
                                 "fox\r\n",
                                 "\xEF\xBB\xBF"
                                 "cat\r\n"}),
    NamedRows::RowName());

TEST_F(FindReplaceTerminal, QuittingWithUnsavedChangesAsksAndThenLeavesTheFileUntouched) {
    const std::string text = "one\r\ntwo\r\n";
    Open(text);
    Terminal().Type("changed ");
    ASSERT_TRUE(Terminal().WaitFor("Modified"));
    Terminal().Keys({"Escape"});
    ASSERT_TRUE(Terminal().WaitFor("has unsaved changes")) << Terminal().Screen();
    // The first round shows that saying no returns to the text with the edit kept; only then is
    // the question asked again and the edit given up.
    Terminal().Keys({"Escape"}); // no: back to the text
    ASSERT_TRUE(Terminal().WaitFor("changed one"));
    EXPECT_EQ(Terminal().Screen().find("has unsaved changes"), std::string::npos);
    Terminal().Keys({"Escape"});
    ASSERT_TRUE(Terminal().WaitFor("has unsaved changes"));
    // The buttons are walked backwards from the one that has the focus when the box opens.
    Terminal().Keys({"BTab", "Enter"}); // Discard: quit without saving
    EXPECT_EQ(Terminal().WaitExit(), 1);
    EXPECT_TRUE(Terminal().WaitFor("notes.txt: changes not saved"));
    // The original bytes, CRLF included: discarding writes nothing.
    EXPECT_EQ(File(), text);
}

} // namespace
