// The gallery's text editor as a person works it: undo and redo, the ends of the
// text, what Replace all and Go To tell, the question before quitting and the
// layout of the find dialog.
#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;

// Works the find-replace editor on a real notes.txt and checks both the screen and the bytes on
// disk. Open comes first in each test, as it writes the file and starts the program on the
// fixture's single terminal. Shows looks at the screen once without waiting, so tests first wait
// for a text that proves the redraw happened. The parameterized fixtures add their rows to the
// same helpers through WithParamInterface.
class EditorTerminal : public ::testing::Test {
protected:
    // Opens `bytes` as notes.txt on a terminal of that width.
    void Open(const std::string& bytes, int width = 100) {
        // The file has to exist before the program starts, because the editor is given its name as
        // an argument.
        _terminal.Folder().WriteFile("notes.txt", bytes);
        _terminal.Start({"find-replace", "notes.txt"}, width);
        ASSERT_TRUE(_terminal.WaitFor("notes.txt  Ln 1")) << _terminal.Screen();
    }
    GalleryTerminal& Terminal() { return _terminal; }
    std::string File() const { return ReadFile(_terminal.Folder() / "notes.txt"); }
    bool Shows(const std::string& text) const { return _terminal.Screen().find(text) != std::string::npos; }
    void Save() {
        Terminal().Keys({"C-s"});
        // The message is awaited so that File, called next, reads what the save wrote.
        ASSERT_TRUE(Terminal().WaitFor("Saved")) << Terminal().Screen();
    }
    // Replace all of `find` by `replacement`, the dialog closed again.
    void ReplaceAll(const std::string& find, const std::string& replacement) {
        Terminal().Keys({"C-r"});
        ASSERT_TRUE(Terminal().WaitFor("Replace All"));
        Terminal().Type(find);
        Terminal().Keys({"Tab", "Tab"}); // past Find Next, to the right of the field
        Terminal().Type(replacement);
        Terminal().Keys({"Tab", "Tab", "Tab", "Enter"}); // Replace, Match case, Replace All
    }

private:
    GalleryTerminal _terminal;
};

TEST_F(EditorTerminal, UndoTakesBackAReplaceAllAndSavingThenWritesTheOriginalBytes) {
    // A byte order mark, CRLF line ends and a two-byte letter, all of which a save has to keep.
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "a" would join \xBF.
    const std::string original = "\xEF\xBB\xBF"
                                 "a fox\r\nthe Fox \xC3\xA9\r\n";
    Open(original);
    ReplaceAll("fox", "cat");
    // "fox" and "Fox" both count, as Match case is passed over without being switched on.
    ASSERT_TRUE(Terminal().WaitFor("Replaced 2 occurrences")) << "case ignored: " << Terminal().Screen();
    Terminal().Keys({"Escape"});
    ASSERT_TRUE(Terminal().WaitFor("the cat")) << Terminal().Screen();

    Terminal().Keys({"C-z"});
    ASSERT_TRUE(Terminal().WaitFor("the Fox")) << Terminal().Screen();
    EXPECT_TRUE(Shows("a fox"));
    EXPECT_FALSE(Shows("Modified")) << "the text is the saved one again";
    Save();
    EXPECT_EQ(File(), original);

    // Saving after the undo must not drop the step that can be redone.
    Terminal().Keys({"C-y"});
    ASSERT_TRUE(Terminal().WaitFor("the cat")) << Terminal().Screen();
    Save();
    EXPECT_EQ(File(), "\xEF\xBB\xBF"
                      "a cat\r\nthe cat \xC3\xA9\r\n");
    Terminal().Keys({"C-y"});
    EXPECT_TRUE(Terminal().WaitFor("Nothing to redo")) << Terminal().Screen();
}

TEST_F(EditorTerminal, TypingIsUndoneAsOneStepAndRedoneAndUndoStopsAtTheStart) {
    Open("one\n");
    Terminal().Type("big ");
    // "big one" loses two characters and becomes "big o". The blank in the awaited text tells it
    // from "big one", which also begins with "big o".
    Terminal().Keys({"End", "BSpace", "BSpace"});
    ASSERT_TRUE(Terminal().WaitFor("big o ")) << Terminal().Screen();
    Terminal().Keys({"C-z"}); // the two deletions
    ASSERT_TRUE(Terminal().WaitFor("big one")) << Terminal().Screen();
    Terminal().Keys({"C-z"}); // the typed word
    // U+2502 is the frame's vertical line. With it in front, "one" has to start the line, so the
    // text "big one" does not match.
    ASSERT_TRUE(Terminal().WaitFor("\u2502one ")) << Terminal().Screen();
    Terminal().Keys({"C-z"});
    EXPECT_TRUE(Terminal().WaitFor("Nothing to undo")) << Terminal().Screen();
    // Two redos bring back both steps in order, the typed word and then the deletions.
    Terminal().Keys({"C-y", "C-y"});
    ASSERT_TRUE(Terminal().WaitFor("big o ")) << Terminal().Screen();
    Save();
    EXPECT_EQ(File(), "big o\n");
}

TEST_F(EditorTerminal, UndoingBackToTheSavedTextMakesItUnmodifiedAndRedoingModifiedAgain) {
    Open("one\n");
    Terminal().Type("a ");
    ASSERT_TRUE(Terminal().WaitFor("Modified")) << Terminal().Screen();
    Save();
    // Typed straight after "a ", yet the save between them makes it a step of its own: the first
    // undo below removes just "b ".
    Terminal().Type("b ");
    ASSERT_TRUE(Terminal().WaitFor("Modified")) << Terminal().Screen();
    Terminal().Keys({"C-z"}); // what was typed after the save; the title follows when idle
    // U+2500 is the frame's horizontal line. Finding it right after the position means that no
    // "Modified" stands there; column 3 is the caret after "a ".
    EXPECT_TRUE(Terminal().WaitFor("notes.txt  Ln 1, Col 3 \u2500")) << "unmodified: " << Terminal().Screen();
    EXPECT_TRUE(Shows("a one"));
    // Goes back past the save to "one", which differs from the "a one" on disk, so the text counts
    // as modified although it is what was first opened.
    Terminal().Keys({"C-z"});
    EXPECT_TRUE(Terminal().WaitFor("Ln 1, Col 1  Modified"))
        << "older than the saved text: " << Terminal().Screen();
    Terminal().Keys({"C-y"});
    EXPECT_TRUE(Terminal().WaitFor("notes.txt  Ln 1, Col 3 \u2500")) << Terminal().Screen();
}

TEST_F(EditorTerminal, CtrlHomeAndCtrlEndGoToTheEndsOfTheText) {
    Open("first\nmiddle\nlast");
    // Moves the caret off the first line and column first, so that Ctrl-End has to cross lines.
    // "last" has 4 characters, which puts the end at column 5.
    Terminal().Keys({"Down", "Right", "C-End"});
    ASSERT_TRUE(Terminal().WaitFor("Ln 3, Col 5")) << Terminal().Screen();
    Terminal().Type("!");
    Terminal().Keys({"C-Home"});
    ASSERT_TRUE(Terminal().WaitFor("Ln 1, Col 1")) << Terminal().Screen();
    Terminal().Type(">");
    Save();
    // The last line had no line end, and saving adds none.
    EXPECT_EQ(File(), ">first\nmiddle\nlast!");
}

struct GoToRow {
    const char* name;
    const char* typed;
    const char* told; // empty: the line is selected, nothing is told
};

class GoToTerminal : public EditorTerminal, public ::testing::WithParamInterface<GoToRow> {};

TEST_P(GoToTerminal, ALineThatCannotBeGoneToIsToldAndTheDialogStays) {
    Open("one\ntwo\nthree");
    Terminal().Keys({"C-g"});
    ASSERT_TRUE(Terminal().WaitFor("Line number:"));
    Terminal().Type(GetParam().typed);
    Terminal().Keys({"Enter"});
    if (!*GetParam().told) {
        EXPECT_TRUE(Terminal().WaitFor("Ln 2, Col 4 (3 selected)")) << Terminal().Screen();
        EXPECT_FALSE(Shows("There is no line"));
        return;
    }
    ASSERT_TRUE(Terminal().WaitFor(GetParam().told)) << Terminal().Screen();
    Terminal().Keys({"Enter"}); // OK on the message
    ASSERT_TRUE(Terminal().WaitFor("Line number:")) << Terminal().Screen();
    EXPECT_FALSE(Shows(GetParam().told));
    // A refused number leaves the caret where it was at the start.
    EXPECT_TRUE(Shows("Ln 1, Col 1 ")) << "nothing selected";
}

// The text has 3 lines, so 0 and 4 lie just outside the range on either side. "-1" is read as a
// number and refused as a line, while 99999999999, beyond what 32 bits hold, is told like a word
// that is no number.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoToTerminal,
    ::testing::Values(GoToRow{"Valid", "2", ""}, GoToRow{"Word", "two", "\"two\" is not a line number."},
                      GoToRow{"Zero", "0", "There is no line 0: the text has 3 lines."},
                      GoToRow{"Negative", "-1", "There is no line -1"},
                      GoToRow{"PastTheEnd", "4", "There is no line 4: the text has 3 lines."},
                      GoToRow{"TooLargeForANumber", "99999999999", "\"99999999999\" is not a line number."}),
    NamedRows::RowName());

struct QuitRow {
    const char* name;
    std::vector<std::string> answer; // keys on the question
    int code;                        // -1: the program goes on
    const char* file;
    const char* printed;
};

class QuitTerminal : public EditorTerminal, public ::testing::WithParamInterface<QuitRow> {};

TEST_P(QuitTerminal, UnsavedChangesAreSavedDiscardedOrKept) {
    Open("one\r\n");
    Terminal().Type("edited ");
    ASSERT_TRUE(Terminal().WaitFor("Modified"));
    Terminal().Keys({"Escape"});
    ASSERT_TRUE(Terminal().WaitFor("notes.txt has unsaved changes")) << Terminal().Screen();
    EXPECT_TRUE(Shows("[ Save ]") && Shows("[ Discard ]") && Shows("[ Cancel ]")) << Terminal().Screen();
    Terminal().Keys(GetParam().answer);
    // A cancelled question leaves the program running, so there is no exit to wait for. "still "
    // has to land after "edited ", which shows that the caret kept its place too.
    if (GetParam().code < 0) {
        ASSERT_TRUE(Terminal().WaitFor("edited one")) << Terminal().Screen();
        EXPECT_FALSE(Shows("unsaved changes"));
        Terminal().Type("still ");
        EXPECT_TRUE(Terminal().WaitFor("edited still one")) << "the text takes keys again";
    } else {
        EXPECT_EQ(Terminal().WaitExit(), GetParam().code);
        EXPECT_TRUE(Terminal().WaitFor(GetParam().printed)) << Terminal().Screen();
    }
    // Holds for all answers: the file changes only in the Save row, and there the CRLF stays.
    EXPECT_EQ(File(), GetParam().file);
}

// Enter alone cancels, so the question opens with Cancel focused. Shift-Tab goes backwards from
// there, once to Discard and twice to Save. Discarding ends with 1 and saving with 0, so a caller
// can tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuitTerminal,
    ::testing::Values(QuitRow{"EnterIsCancel", {"Enter"}, -1, "one\r\n", ""},
                      QuitRow{"EscapeIsCancel", {"Escape"}, -1, "one\r\n", ""},
                      QuitRow{"Discard", {"BTab", "Enter"}, 1, "one\r\n", "notes.txt: changes not saved"},
                      QuitRow{"Save", {"BTab", "BTab", "Enter"}, 0, "edited one\r\n", "notes.txt: saved"}),
    NamedRows::RowName());

struct LayoutRow {
    const char* name;
    int width;
    bool extended;
};

class FindLayoutTerminal : public EditorTerminal, public ::testing::WithParamInterface<LayoutRow> {};

TEST_P(FindLayoutTerminal, TheExtendedLayoutIsUsedWhenTheTerminalIsWideEnough) {
    Open("a fox\n", GetParam().width);
    Terminal().Keys({"C-f"});
    ASSERT_TRUE(Terminal().WaitFor("Find Next")) << Terminal().Screen();
    // Compared with the row's flag instead of just expected, so the narrow terminal fails if the
    // extended options do appear.
    EXPECT_EQ(Shows("Match whole word only"), GetParam().extended) << Terminal().Screen();
    EXPECT_EQ(Shows("Selected lines"), GetParam().extended);
    EXPECT_FALSE(Shows("too small")) << Terminal().Screen();
}

// One width on each side of the switch; the narrow one also has to fit its window without the "too
// small" notice.
INSTANTIATE_TEST_SUITE_P(Widths, FindLayoutTerminal,
                         ::testing::Values(LayoutRow{"Wide", 120, true}, LayoutRow{"Narrow", 72, false}),
                         NamedRows::RowName());

} // namespace
