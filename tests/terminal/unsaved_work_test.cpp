// A modified document in the terminal is never dropped: Ctrl-C asks as Escape does,
// a hang-up or a termination leaves the text in an emergency copy beside the file,
// and the terminal's modes come back whichever way the program ends.
#include <csignal>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;

// The breaks are CRLF, so a save or a copy that wrote "\n" alone would differ from the text
// expected below.
const std::string original = "one\r\ntwo\r\n";

// Every test gets its own terminal and folder from this fixture; the parameterized fixtures derive
// from it to share the opening steps and the file checks.
class UnsavedWorkTerminal : public ::testing::Test {
protected:
    // notes.txt opened and changed, the change shown.
    void OpenAndChange() {
        _terminal.Folder().WriteFile("notes.txt", original);
        _terminal.Start({"find-replace", "notes.txt"});
        ASSERT_TRUE(_terminal.WaitFor("notes.txt")) << _terminal.Screen();
        // Typed at the start of the text, where the caret stands after opening, so the first line
        // becomes "changed one".
        _terminal.Type("changed ");
        // The whole change shown: "Modified" comes with its first key already.
        ASSERT_TRUE(_terminal.WaitFor("changed one")) << _terminal.Screen();
        ASSERT_TRUE(_terminal.WaitFor("Modified")) << _terminal.Screen();
        _terminal.RecordOutput();
    }
    GalleryTerminal& Terminal() { return _terminal; }
    std::string Read(const std::string& name) const { return ReadFile(_terminal.Folder() / name); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(_terminal.Folder() / name); }

private:
    GalleryTerminal _terminal;
};

// One window in front of the modified document when Ctrl-C comes; `before` is empty where that is
// the document itself.
struct AskRow {
    const char* name;
    std::vector<std::string> before; // keys that open a window above the document
    const char* shown;               // a text of that window
};

class CtrlCTerminal : public UnsavedWorkTerminal, public ::testing::WithParamInterface<AskRow> {};

// Both answers are tried in one run: Cancel must bring back the window that was in front, and the
// second Ctrl-C must ask again before Discard ends the program.
TEST_P(CtrlCTerminal, AsksTheQuitQuestionWhoseCancelKeepsTheEditAndDiscardLeavesTheFile) {
    OpenAndChange();
    Terminal().Keys(GetParam().before);
    ASSERT_TRUE(Terminal().WaitFor(GetParam().shown)) << Terminal().Screen();
    Terminal().Keys({"C-c"});
    ASSERT_TRUE(Terminal().WaitFor("has unsaved changes")) << Terminal().Screen();
    Terminal().Keys({"Enter"}); // Cancel, the default
    ASSERT_TRUE(Terminal().WaitFor(GetParam().shown)) << Terminal().Screen();
    // The window's text may be on the screen beside the question, so the question's absence is
    // checked on its own.
    EXPECT_EQ(Terminal().Screen().find("has unsaved changes"), std::string::npos);
    EXPECT_TRUE(Terminal().WaitFor("changed one"));
    Terminal().Keys({"C-c"});
    ASSERT_TRUE(Terminal().WaitFor("has unsaved changes")) << Terminal().Screen();
    // Shift-Tab steps back from Cancel to Discard, while Tab in the next test goes round to Save:
    // the buttons' order is Save, Discard, Cancel.
    Terminal().Keys({"BTab", "Enter"}); // Discard
    // Discarding ends with 1, saving with 0, so a caller can tell the two apart.
    EXPECT_EQ(Terminal().WaitExit(), 1);
    EXPECT_TRUE(Terminal().WaitFor("notes.txt: changes not saved")) << Terminal().Screen();
    EXPECT_EQ(Read("notes.txt"), original);
    // The emergency copy belongs to signals; a user who chose Discard gets none.
    EXPECT_FALSE(Exists("notes.txt.save"));
    EXPECT_THAT(Terminal().ModesLeftOn(), ::testing::IsEmpty());
    // The modes are compared with those from before the start, so one switched off and not
    // restored shows as well as one left on.
    EXPECT_EQ(Terminal().ModesAfter(), Terminal().ModesBefore());
}

INSTANTIATE_TEST_SUITE_P(Windows, CtrlCTerminal,
                         ::testing::Values(AskRow{"InTheDocument", {}, "changed one"},
                                           AskRow{"AboveTheFindDialog", {"C-f"}, "Find Next"}),
                         NamedRows::RowName());

TEST_F(UnsavedWorkTerminal, CtrlCThenSaveWritesTheFileAndEnds) {
    OpenAndChange();
    Terminal().Keys({"C-c"});
    ASSERT_TRUE(Terminal().WaitFor("has unsaved changes")) << Terminal().Screen();
    Terminal().Keys({"Tab", "Enter"}); // from Cancel round to Save
    EXPECT_EQ(Terminal().WaitExit(), 0);
    EXPECT_EQ(Read("notes.txt"), "changed one\r\ntwo\r\n");
}

TEST_F(UnsavedWorkTerminal, TheQuitQuestionOfALongFileNameIsReadWholeAtEightyColumns) {
    const std::string name(150, 'n');
    Terminal().Folder().WriteFile(name, original);
    Terminal().Start({"find-replace", name}, 80, 24);
    // The name is too long for the title to show whole, so the wait is for a key hint instead.
    ASSERT_TRUE(Terminal().WaitFor("^S Save")) << Terminal().Screen();
    Terminal().Type("changed ");
    ASSERT_TRUE(Terminal().WaitFor("changed one")) << Terminal().Screen(); // the title is cut
    Terminal().Keys({"C-c"});
    ASSERT_TRUE(Terminal().WaitFor("Discard")) << Terminal().Screen();
    const std::string screen = Terminal().Screen();
    EXPECT_EQ(screen.find("too small"), std::string::npos) << screen;
    // The 150 letters wrap as 60 + 60 + 30. The last 30 and " has unsaved changes. Save" (26) make
    // 56 columns; " them" would make 61, so it starts the next line.
    for (const std::string& line : {std::string(60, 'n'), std::string(30, 'n') + " has unsaved changes. Save",
                                    std::string("them before quitting?")})
        EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
    Terminal().Keys({"BTab", "Enter"}); // Discard
    EXPECT_EQ(Terminal().WaitExit(), 1);
    EXPECT_EQ(Read(name), original);
}

// One signal with the copies that exist before it; `copy` is the first free name after them.
struct SignalRow {
    const char* name;
    int signal;
    std::vector<std::string> existing; // names already beside the file
    const char* copy;                  // the emergency copy's name
};

class EndingSignalTerminal : public UnsavedWorkTerminal, public ::testing::WithParamInterface<SignalRow> {};

TEST_P(EndingSignalTerminal, LeavesTheTextInAFreshEmergencyCopyAndTheFileAndTheTerminalAsTheyWere) {
    for (const std::string& name : GetParam().existing)
        Terminal().Folder().WriteFile(name, "kept " + name);
    OpenAndChange();
    Terminal().Keys({"C-f"}); // a dialog open above the document as well
    ASSERT_TRUE(Terminal().WaitFor("Find Next")) << Terminal().Screen();
    ASSERT_EQ(kill(Terminal().ProgramPid(), GetParam().signal), 0);
    // The status follows the shell's convention for a death by signal: SIGHUP (1) gives 129 and
    // SIGTERM (15) gives 143.
    EXPECT_EQ(Terminal().WaitExit(), 128 + GetParam().signal);
    EXPECT_EQ(Read(GetParam().copy), "changed one\r\ntwo\r\n") << "the text, with the file's breaks";
    // The signal must not save into the document: the change goes to the copy alone.
    EXPECT_EQ(Read("notes.txt"), original);
    for (const std::string& name : GetParam().existing)
        EXPECT_EQ(Read(name), "kept " + name);
    EXPECT_TRUE(Terminal().WaitFor(std::string("were written to ") + GetParam().copy)) << Terminal().Screen();
    EXPECT_THAT(Terminal().ModesLeftOn(), ::testing::IsEmpty());
    EXPECT_EQ(Terminal().ModesAfter(), Terminal().ModesBefore());
    EXPECT_FALSE(Terminal().AlternateScreenOn());
}

// The names go on from ".save" to ".save.1" and ".save.2", each row having one more of them taken
// or none.
INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignalTerminal,
    ::testing::Values(SignalRow{"Hangup", SIGHUP, {}, "notes.txt.save"},
                      SignalRow{"Terminate", SIGTERM, {}, "notes.txt.save"},
                      SignalRow{"HangupBesideACopy", SIGHUP, {"notes.txt.save"}, "notes.txt.save.1"},
                      SignalRow{"TerminateBesideCopies",
                                SIGTERM,
                                {"notes.txt.save", "notes.txt.save.1"},
                                "notes.txt.save.2"}),
    NamedRows::RowName());

struct EndingRow {
    const char* name;
    void (*end)(GalleryTerminal& terminal);
    int signal; // the program ends by it; 0 where its terminal is gone and nobody can tell
};

// The signals go out with no wait between them, so the second can arrive while the first is being
// handled. The results of kill are not checked, since the program may have ended by then. The
// first signal decides the expected exit status.
void hangUpThenTerminate(GalleryTerminal& terminal) {
    kill(terminal.ProgramPid(), SIGHUP);
    kill(terminal.ProgramPid(), SIGTERM);
}

// Equal standard signals do not queue: the second may merge with a pending first or arrive during
// its handling, and both must end the same way.
void hangUpTwice(GalleryTerminal& terminal) {
    kill(terminal.ProgramPid(), SIGHUP);
    kill(terminal.ProgramPid(), SIGHUP);
}

void closeTerminal(GalleryTerminal& terminal) { terminal.CloseTerminal(); }

class EndingTerminal : public UnsavedWorkTerminal, public ::testing::WithParamInterface<EndingRow> {};

// Requests to end that come together are one: the program ends at once, but only
// once the text is in its one emergency copy.
TEST_P(EndingTerminal, EndsPromptlyWithTheTextInOneEmergencyCopy) {
    OpenAndChange();
    GetParam().end(Terminal());
    // With the terminal closed there is no screen, exit status or mode left to ask for, so only
    // the process and the files are checked.
    if (GetParam().signal) {
        EXPECT_EQ(Terminal().WaitExit(), 128 + GetParam().signal);
        EXPECT_TRUE(Terminal().WaitFor("were written to notes.txt.save")) << Terminal().Screen();
        EXPECT_THAT(Terminal().ModesLeftOn(), ::testing::IsEmpty());
        EXPECT_EQ(Terminal().ModesAfter(), Terminal().ModesBefore());
    }
    // The files are read only once the process is gone; before that the copy could still be half
    // written.
    EXPECT_TRUE(Terminal().WaitProgramGone());
    EXPECT_EQ(Read("notes.txt.save"), "changed one\r\ntwo\r\n");
    // Handling the second request as a new one would find ".save" taken and write ".save.1".
    EXPECT_FALSE(Exists("notes.txt.save.1")) << "one copy";
    EXPECT_EQ(Read("notes.txt"), original);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingTerminal,
                         ::testing::Values(EndingRow{"HangupThenTermination", hangUpThenTerminate, SIGHUP},
                                           EndingRow{"HangupTwice", hangUpTwice, SIGHUP},
                                           EndingRow{"TerminalClosed", closeTerminal, 0}),
                         NamedRows::RowName());

// A hang-up comes with a signal that continues the stopped: one that lands in a
// check at exit which stops the program (the sanitizer build's leak check) must
// not leave it waiting there for ever.
TEST_F(UnsavedWorkTerminal, AHangupWhileTheProgramExitsEndsIt) {
    Terminal().Folder().WriteFile("notes.txt", original);
    Terminal().Start({"find-replace", "notes.txt"});
    ASSERT_TRUE(Terminal().WaitFor("notes.txt")) << Terminal().Screen();
    // Taken before Escape, after which the program may end at any moment.
    const int pid = Terminal().ProgramPid();
    // Nothing is modified, so Escape ends the program without a question and the signals race with
    // its exit.
    Terminal().Keys({"Escape"});
    kill(pid, SIGHUP);
    kill(pid, SIGCONT);
    const int code = Terminal().WaitExit();
    // Either side may win the race: 0 when the exit was already under way, 129 when the hang-up
    // ended it.
    EXPECT_TRUE(code == 0 || code == 128 + SIGHUP) << code;
    EXPECT_TRUE(Terminal().WaitProgramGone());
    EXPECT_EQ(Read("notes.txt"), original);
}

TEST_F(UnsavedWorkTerminal, ACopyIsNeverWrittenThroughALinkOfThatName) {
    Terminal().Folder().WriteFile("elsewhere", "untouched");
    // The relative target resolves against the link's own folder, so writing through the link
    // would change "elsewhere".
    std::filesystem::create_symlink("elsewhere", Terminal().Folder() / "notes.txt.save");
    OpenAndChange();
    ASSERT_EQ(kill(Terminal().ProgramPid(), SIGTERM), 0);
    EXPECT_EQ(Terminal().WaitExit(), 128 + SIGTERM);
    EXPECT_EQ(Read("elsewhere"), "untouched");
    // The link counts as a taken name, so the copy moves on to the next one.
    EXPECT_EQ(Read("notes.txt.save.1"), "changed one\r\ntwo\r\n");
}

// The document is opened but not changed: the signal still ends the program with its usual status,
// but there is no text to rescue.
TEST_F(UnsavedWorkTerminal, ASignalWithNothingUnsavedLeavesNoCopy) {
    Terminal().Folder().WriteFile("notes.txt", original);
    Terminal().Start({"find-replace", "notes.txt"});
    ASSERT_TRUE(Terminal().WaitFor("notes.txt")) << Terminal().Screen();
    ASSERT_EQ(kill(Terminal().ProgramPid(), SIGHUP), 0);
    EXPECT_EQ(Terminal().WaitExit(), 128 + SIGHUP);
    EXPECT_FALSE(Exists("notes.txt.save"));
    EXPECT_EQ(Read("notes.txt"), original);
}

} // namespace
