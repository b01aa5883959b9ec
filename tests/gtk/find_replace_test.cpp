// The find-and-replace gallery on the desktop, worked with real keys and clicks.
#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/DesktopGallery.h"

namespace {

// Each test drives one real program through its window: a step sends keys or a click, then waits
// for a title or a widget to show the effect, because input arrives asynchronously and a check
// made at once could see the old state. The file on disk, the output and the exit code are
// compared last. The fixture holds the gallery as a member, so each test gets its own program and
// folder.
class FindReplaceDesktop : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so without the desktop front end no
    // test reaches Open.
    void SetUp() override {
#ifndef VYNDLG_DESKTOP
        GTEST_SKIP() << "the desktop front end is not built (GTK 4 was not found)";
#endif
    }
    void Open(const std::string& bytes) {
        _gallery.Folder().WriteFile("notes.txt", bytes);
        _gallery.Start({"find-replace", "notes.txt"});
        ASSERT_TRUE(_gallery.WaitForWindow("notes.txt  Ln 1, Col 1")) << _gallery.Dump() << _gallery.Error();
    }
    DesktopGallery& Gallery() { return _gallery; }
    std::string File() const { return ReadFile(_gallery.Folder() / "notes.txt"); }
    // Looks in the last window, the one on top, while TitleIs looks at the first, the document. A
    // missing window or widget counts as not yet shown, so the wait goes on.
    bool Shows(const std::string& path, const std::string& text) {
        return _gallery.WaitUntil([&](const std::vector<ShownWindow>& windows) {
            const ShownWidget* widget = windows.empty() ? nullptr : windows.back().Find(path);
            return widget && widget->text == text;
        });
    }
    // Works while a dialog is open too: the document stays the first window below it.
    bool TitleIs(const std::string& title) {
        return _gallery.WaitUntil([&](const std::vector<ShownWindow>& windows) {
            return !windows.empty() && windows.front().title == title;
        });
    }

private:
    DesktopGallery _gallery;
};

// Paths from the window's content down to a field, one name a level. They run through pageReplace,
// so they find nothing while the dialog shows pageFind.
const std::string findWhat = "container/pageReplace/globalFrame/replaceFrame/whatFrame/findReplace";
const std::string replaceWith = "container/pageReplace/globalFrame/replaceFrame/whatFrame/replaceReplace";

// The find dialog has no title: it is known by its page.
std::function<bool(const ShownWindow&)> showsPage(const std::string& page) {
    // Copies the page name into the closure, since the returned function is called after the
    // argument may be gone.
    return [=](const ShownWindow& window) { return window.Find("container/" + page) != nullptr; };
}

TEST_F(FindReplaceDesktop, FindNextSelectsTheOccurrenceAndReplaceAllIsSavedByteForByte) {
    const std::string text = "The quick brown fox\njumps over\nthe fox.\n";
    Open(text);
    Gallery().Keys("ctrl+f");
    ASSERT_TRUE(Gallery().WaitForWindow(showsPage("pageFind"))) << Gallery().Dump();
    Gallery().Type("fox");
    Gallery().Keys("Return");
    // The caret stands behind the match: "fox" fills columns 17 to 19 of the first line, so the
    // column is 20 with 3 characters selected. The dialog is still open here.
    EXPECT_TRUE(TitleIs("notes.txt  Ln 1, Col 20 (3 selected)")) << Gallery().Dump();
    Gallery().Keys("Escape");
    // The same title once more, now with the dialog closed: closing it must not drop the
    // selection.
    ASSERT_TRUE(Gallery().WaitForWindow("notes.txt  Ln 1, Col 20 (3 selected)")) << Gallery().Dump();
    Gallery().Keys("ctrl+r");
    ASSERT_TRUE(Gallery().WaitForWindow(showsPage("pageReplace"))) << Gallery().Dump();
    Gallery().Type("fox"); // over the text of the last search, which the field shows selected
    Gallery().Click(replaceWith);
    Gallery().Type("cat");
    // Both fields must show their text before the button is clicked, or the replacement could
    // start with half-typed words.
    ASSERT_TRUE(Shows(findWhat, "fox") && Shows(replaceWith, "cat")) << Gallery().Dump();
    Gallery().Click("container/pageReplace/globalFrame/replaceFrame/butFrame/replaceAll");
    Gallery().Keys("Escape");
    ASSERT_TRUE(Gallery().WaitForWindow("notes.txt  Ln 1, Col 1  Modified  Replaced 2 occurrences"))
        << Gallery().Dump();
    Gallery().Keys("ctrl+s");
    EXPECT_TRUE(TitleIs("notes.txt  Ln 1, Col 1  Saved")) << Gallery().Dump();
    Gallery().Keys("Escape");
    EXPECT_EQ(Gallery().WaitExit(), 0) << Gallery().Error();
    EXPECT_EQ(Gallery().Output(), "notes.txt: saved\n");
    // Only the two words differ from the text written at the start; the three line breaks, the
    // last one included, are kept.
    EXPECT_EQ(File(), "The quick brown cat\njumps over\nthe cat.\n");
}

TEST_F(FindReplaceDesktop, TheNotFoundBoxClosesWithEscapeAndWithOK) {
    Open("The quick brown fox\n");
    Gallery().Keys("ctrl+f");
    ASSERT_TRUE(Gallery().WaitForWindow(showsPage("pageFind"))) << Gallery().Dump();
    Gallery().Type("zebra");
    // Each round opens the box anew with Return in the dialog, then closes it with the round's
    // key. The second round thus also shows that the search text and the focus outlived the first
    // box.
    for (const char* key : {"Escape", "Return"}) {
        SCOPED_TRACE(key);
        Gallery().Keys("Return");
        ASSERT_TRUE(Gallery().WaitForWindow([](const ShownWindow& window) {
            return window.title == "Find" && window.Find("+Cannot find \"zebra\"") && window.Find("+OK");
        })) << Gallery().Dump();
        // Return closes the box by way of the focused button, so the second round depends on this
        // focus.
        EXPECT_EQ(Gallery().Windows().back().focus, "+OK");
        EXPECT_TRUE(Gallery().FixedSize()) << "a message box keeps its size";
        Gallery().Keys(key);
        ASSERT_TRUE(Gallery().WaitForWindow(showsPage("pageFind"))) << Gallery().Dump();
        // Two windows are the document and the find dialog. An Escape that went through the box to
        // the dialog would leave one.
        EXPECT_EQ(Gallery().Windows().size(), 2u) << "the box closed, the dialog stayed";
    }
}

// The quit question's text: its lines, each a label of its own, joined at blanks.
std::string questionText(const ShownWindow& window) {
    std::string text;
    // Counts up from question1 and stops at the first number without a label, so a window without
    // such labels gives an empty text. Joining the lines keeps the comparison independent of where
    // the question wraps.
    for (int line = 1; const ShownWidget* label = window.Find("question" + std::to_string(line)); ++line)
        text += (text.empty() ? "" : " ") + label->title;
    return text;
}

struct CloseBoxRow {
    const char* name;
    const char* answer; // the question's button
    int code;           // the program's exit code; -1 while it goes on
    const char* output;
    const char* file; // at the end (after Ctrl-S where the program goes on)
};
using NamedRows::PrintTo;

// The parameter comes in through WithParamInterface because the fixture is already a Test;
// TestWithParam would add a second Test base.
class CloseBoxDesktop : public FindReplaceDesktop, public ::testing::WithParamInterface<CloseBoxRow> {};

TEST_P(CloseBoxDesktop, OfAModifiedDocumentAsksWhetherToSaveDiscardOrKeepTheEdit) {
    Open("one\n");
    Gallery().Type("changed ");
    // "changed " is 8 characters typed at column 1, which puts the caret at column 9.
    ASSERT_TRUE(Gallery().WaitForWindow("notes.txt  Ln 1, Col 9  Modified")) << Gallery().Dump();
    Gallery().CloseBox();
    ASSERT_TRUE(Gallery().WaitForWindow([](const ShownWindow& window) {
        return window.title == "Quit" &&
               questionText(window) == "notes.txt has unsaved changes. Save them before quitting?";
    })) << Gallery().Dump();
    Gallery().Click(GetParam().answer);
    // A negative code marks the answer after which the program goes on, so waiting for its exit
    // here would be wrong; the document must be the only window again, still modified.
    if (GetParam().code < 0) {
        ASSERT_TRUE(Gallery().WaitUntil([](const std::vector<ShownWindow>& windows) {
            return windows.size() == 1 && windows.front().title == "notes.txt  Ln 1, Col 9  Modified";
        })) << Gallery().Dump();
        Gallery().Keys("ctrl+s"); // the edit is still there to save
        EXPECT_TRUE(TitleIs("notes.txt  Ln 1, Col 9  Saved")) << Gallery().Dump();
    } else {
        EXPECT_EQ(Gallery().WaitExit(), GetParam().code) << Gallery().Error();
    }
    // After Cancel the program is still running at this point, and even the save by key has
    // printed nothing.
    EXPECT_EQ(Gallery().Output(), GetParam().output);
    EXPECT_EQ(File(), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseBoxDesktop,
    ::testing::Values(CloseBoxRow{"Cancel", "cancel", -1, "", "changed one\n"},
                      CloseBoxRow{"Save", "save", 0, "notes.txt: saved\n", "changed one\n"},
                      CloseBoxRow{"Discard", "discard", 1, "notes.txt: changes not saved\n", "one\n"}),
    NamedRows::RowName());

// The name has no blank to wrap at, so it must be broken inside.
TEST_F(FindReplaceDesktop, TheQuitQuestionWrapsALongFileNameInsteadOfWideningItsWindow) {
    const std::string name(150, 'n');
    Gallery().Folder().WriteFile(name, "one\n");
    Gallery().Start({"find-replace", name});
    ASSERT_TRUE(Gallery().WaitForWindow(name + "  Ln 1, Col 1")) << Gallery().Dump() << Gallery().Error();
    Gallery().Type("changed ");
    Gallery().CloseBox();
    // The title alone would not do: the question must also hold more than the 150 characters of
    // the name before it is read.
    ASSERT_TRUE(Gallery().WaitForWindow([&](const ShownWindow& window) {
        return window.title == "Quit" && questionText(window).size() > name.size();
    })) << Gallery().Dump();
    const ShownWindow question = Gallery().Windows().back();
    // The name is broken after 60 and 120 characters, leaving 30. The blanks between the parts
    // come from questionText, which puts one between labels.
    EXPECT_EQ(questionText(question), std::string(60, 'n') + " " + std::string(60, 'n') + " " +
                                          std::string(30, 'n') +
                                          " has unsaved changes. Save them before quitting?");
    EXPECT_LT(question.width, 700) << Gallery().Dump();
    Gallery().Click("cancel");
    ASSERT_TRUE(Gallery().WaitUntil([](const std::vector<ShownWindow>& windows) {
        return windows.size() == 1;
    })) << Gallery().Dump();
}

// An empty key means no window above. It must not be null, since the test reads its first
// character.
struct SignalRow {
    const char* name;
    int signal;
    const char* above; // a key that opens a window above the document, or none
};

class EndingSignalDesktop : public FindReplaceDesktop, public ::testing::WithParamInterface<SignalRow> {};

// A hang-up, a termination or Ctrl-C in the terminal the program was started from.
TEST_P(EndingSignalDesktop, LeavesTheTextInAnEmergencyCopyAndTheFileAsItWas) {
    Open("one\n");
    Gallery().Type("changed ");
    ASSERT_TRUE(Gallery().WaitForWindow("notes.txt  Ln 1, Col 9  Modified")) << Gallery().Dump();
    // With the find dialog on top the signal arrives while another window has the input, and the
    // document's text must still be rescued.
    if (*GetParam().above) {
        Gallery().Keys(GetParam().above);
        ASSERT_TRUE(Gallery().WaitForWindow(showsPage("pageFind"))) << Gallery().Dump();
    }
    Gallery().Signal(GetParam().signal);
    // The exit code follows the shell's convention of 128 plus the signal number: 143 for SIGTERM,
    // which is 15.
    EXPECT_EQ(Gallery().WaitExit(), 128 + GetParam().signal) << Gallery().Error();
    EXPECT_EQ(ReadFile(Gallery().Folder() / "notes.txt.save"), "changed one\n") << "with the file's breaks";
    // The edit goes to the copy alone; the file keeps what was last saved.
    EXPECT_EQ(File(), "one\n");
    EXPECT_EQ(Gallery().Output(), "") << "no result for a script";
    EXPECT_NE(Gallery().Error().find("the unsaved changes of notes.txt were written to notes.txt.save"),
              std::string::npos)
        << Gallery().Error();
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalDesktop,
                         ::testing::Values(SignalRow{"Hangup", SIGHUP, ""},
                                           SignalRow{"TerminateAboveTheFindDialog", SIGTERM, "ctrl+f"},
                                           SignalRow{"InterruptAboveTheFindDialog", SIGINT, "ctrl+f"}),
                         NamedRows::RowName());

// The exit code is the same as with unsaved work, so only the absent copy tells the two cases
// apart.
TEST_F(FindReplaceDesktop, ASignalWithNothingUnsavedLeavesNoCopy) {
    Open("one\n");
    Gallery().Signal(SIGTERM);
    EXPECT_EQ(Gallery().WaitExit(), 128 + SIGTERM) << Gallery().Error();
    EXPECT_FALSE(std::filesystem::exists(Gallery().Folder() / "notes.txt.save"));
    EXPECT_EQ(File(), "one\n");
}

} // namespace
