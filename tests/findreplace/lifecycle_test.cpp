// The life of the find dialog: its saved state, the letter it makes, Cancel and the
// recorder, the idle subscription, envelope copies, and what is left once it ended.
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "VynBaseUnknown.h"
#include "VynMarshal.h"
#include "VynRecord.h"
#include "common/NamedRows.h"
#include "support/FindReplaceFixture.h"

namespace {

using NamedRows::PrintTo;

class LifecycleTest : public FindReplaceTest {};

std::string textOf(const VynDlgEditor& editor) { return editor.GetText().ConvertToChar(); }

// A field of the application's own on the dialog, saved by the toolkit: what the
// dialog's base state holds.
VynDlgEditor* addSavedField(VynDialog* dialog, const char* text) {
    auto* field = new VynDlgEditor(dialog, "note", 0);
    field->SetText(text, 0);
    return field;
}

// Saving writes the editor's text as one block, then the base dialog's state;
// restoring puts both back after they were changed.
struct SavedTextRow {
    const char* name;
    const char* text; // UTF-8, also the block's bytes
};

class LifecycleSavedTextTest : public ::testing::TestWithParam<SavedTextRow>, public FindReplaceFixture {};

TEST_P(LifecycleSavedTextTest, TextBlockComesFirstAndIsRestored) {
    const SavedTextRow& row = GetParam();
    MakeEditor(kFullEditor, row.text);
    OpenDialog();
    VynDlgEditor* note = addSavedField(Dialog(), "xyz");
    VynMarshal saved;
    ASSERT_EQ(Letter()->SaveState(nullptr, saved), 0);

    VynMarshal expected;
    expected.Write(row.text, static_cast<int>(std::strlen(row.text)));
    expected.Write("xyz", 3);
    EXPECT_EQ(saved.Bytes(), expected.Bytes());

    VynUser::Type(Editor(), "changed");
    note->SetText("other", 0);
    EXPECT_EQ(Letter()->RestoreState(nullptr, saved), 0);
    EXPECT_EQ(textOf(*Editor()), row.text);
    EXPECT_EQ(textOf(*note), "xyz");
}

INSTANTIATE_TEST_SUITE_P(Texts, LifecycleSavedTextTest,
                         ::testing::Values(SavedTextRow{"ThreeBytes", "abc"}, SavedTextRow{"Empty", ""},
                                           SavedTextRow{"LinesAndTrailingBreak", "one\r\ntwo\r\n"},
                                           SavedTextRow{"NonAscii", "\xC3\xA9t\xC3\xA9"}),
                         NamedRows::RowName());

// A stream cut inside the text block restores nothing, and the dialog goes on working.
class LifecycleTruncatedStateTest : public ::testing::TestWithParam<int>, public FindReplaceFixture {};

TEST_P(LifecycleTruncatedStateTest, RestoresNothingAndBreaksNothing) {
    MakeEditor(kFullEditor, "abc");
    OpenDialog();
    VynDlgEditor* note = addSavedField(Dialog(), "xyz");
    VynMarshal saved;
    Letter()->SaveState(nullptr, saved);
    const std::vector<std::uint8_t>& bytes = saved.Bytes();
    VynMarshal truncated(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + GetParam()));

    VynUser::Type(Editor(), "changed");
    note->SetText("other", 0);
    EXPECT_NE(Letter()->RestoreState(nullptr, truncated), 0);
    EXPECT_EQ(textOf(*Editor()), "changed");
    EXPECT_EQ(textOf(*note), "other");

    VynUser::Select(Editor(), 0, 0);
    VynUser::Type(Find<VynDlgEditor>("pageFind/findFind"), "ang");
    VynUser::Press(Find<VynDlgPushButton>("pageFind/next"));
    int start = -1, end = -1;
    Editor()->GetSelection(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 5);
}

// Cut before the length prefix, inside it, after it, and one byte short of 'abc'.
INSTANTIATE_TEST_SUITE_P(Cuts, LifecycleTruncatedStateTest, ::testing::Values(0, 2, 4, 6),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param); });

TEST_F(LifecycleTest, EditorWithoutMultiLineStyleSavesOnlyTheBaseState) {
    MakeEditor(kLines, "abc");
    OpenDialog();
    VynDlgEditor* note = addSavedField(Dialog(), "xyz");
    VynMarshal saved;
    ASSERT_EQ(Letter()->SaveState(nullptr, saved), 0);
    VynMarshal expected;
    expected.Write("xyz", 3);
    EXPECT_EQ(saved.Bytes(), expected.Bytes());

    VynUser::Type(Editor(), "changed");
    note->SetText("other", 0);
    EXPECT_EQ(Letter()->RestoreState(nullptr, saved), 0);
    EXPECT_EQ(textOf(*Editor()), "changed");
    EXPECT_EQ(textOf(*note), "xyz");
}

// The letter's toolkit style keeps only the caller's 0x200, whatever page is asked for;
// the dialog, which brings its own pages, gets no toolkit OK and Cancel from it.
struct LetterStyleRow {
    const char* name;
    std::uint64_t callerStyle;
    std::uint64_t letterStyle;
};

class LifecycleLetterStyleTest : public ::testing::TestWithParam<LetterStyleRow>,
                                 public FindReplaceFixture {};

TEST_P(LifecycleLetterStyleTest, KeepsOnlyThePassedOnBit) {
    MakeEditor(kFullEditor, "abc");
    OpenDialog(GetParam().callerStyle);
    ASSERT_NE(Letter(), nullptr);
    EXPECT_EQ(Letter()->GetStyle(), GetParam().letterStyle);
    EXPECT_EQ(Dialog()->GetButtonBar(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, LifecycleLetterStyleTest,
    ::testing::Values(LetterStyleRow{"None", 0, 0x444001}, LetterStyleRow{"PassedOn", 0x200, 0x444201},
                      LetterStyleRow{"PassedOnWithReplace", 0x200 | kFirstReplace, 0x444201},
                      LetterStyleRow{"GotoAlone", kFirstGoto, 0x444001},
                      LetterStyleRow{"PassedOnWithFindAndGoto", 0x200 | kFirstFind | kFirstGoto, 0x444201},
                      LetterStyleRow{"EveryOtherBit", ~std::uint64_t{0x200}, 0x444001}),
    NamedRows::RowName());

// Notes how much the recorder held when the dialog's window-close went out.
class CloseWatcher : public VynCommand {
public:
    explicit CloseWatcher(VynDlgWindow* window) : VynCommand(nullptr, "closeWatcher") {
        AddAnalyseNotificationCB(window, window->GetWindCloseNotification(), &CloseWatcher::onClose, nullptr);
    }
    int closes = 0;
    std::size_t recordedAtClose = 0;

private:
    void onClose(VynCommand*, VynNotification*, void*) {
        ++closes;
        recordedAtClose = VynRecord::GetMain()->Recorded().size();
    }
};

// Cancel on each page closes the dialog, which goes at the next loop turn. A recorder
// capturing in record mode 1 is handed the dialog and its close before it goes out.
struct CancelRow {
    const char* name;
    std::uint64_t firstPage;
    const char* cancel;
    int recordMode;
    std::size_t recorded;
};

class LifecycleCancelTest : public ::testing::TestWithParam<CancelRow>, public FindReplaceFixture {};

TEST_P(LifecycleCancelTest, ClosesTheDialogTellingTheRecorderFirst) {
    const CancelRow& row = GetParam();
    VynRecord* record = VynRecord::GetMain();
    record->SetCapture(1);
    record->SetRecordMod(row.recordMode);
    MakeEditor(kFullEditor, "one two");
    VynDlgFindAndReplace* dialog = OpenDialog(row.firstPage);
    CloseWatcher watcher(dialog);

    ASSERT_EQ(VynUser::Press(Find<VynDlgPushButton>(row.cancel)), 1);
    EXPECT_TRUE(dialog->IsClosed());
    EXPECT_EQ(watcher.closes, 1);
    EXPECT_EQ(watcher.recordedAtClose, row.recorded);
    ASSERT_EQ(record->Recorded().size(), row.recorded);
    if (row.recorded) {
        EXPECT_EQ(record->Recorded()[0].command, dialog);
        EXPECT_EQ(record->Recorded()[0].notification, dialog->GetWindCloseNotification());
    }
    EXPECT_TRUE(DialogAlive());
    RunLoop();
    EXPECT_FALSE(DialogAlive());
    EXPECT_EQ(textOf(*Editor()), "one two");
}

INSTANTIATE_TEST_SUITE_P(Pages, LifecycleCancelTest,
                         ::testing::Values(CancelRow{"Find", kFirstFind, "pageFind/cancel", 1, 1},
                                           CancelRow{"Replace", kFirstReplace, "pageReplace/cancel", 1, 1},
                                           CancelRow{"Goto", kFirstGoto, "pageGoto/cancel", 1, 1},
                                           CancelRow{"FindOtherRecordMode", kFirstFind, "pageFind/cancel", 0,
                                                     0}),
                         NamedRows::RowName());

// However the dialog ends, nothing reaches it afterwards: the application goes on
// with its editor and its loop (the sanitizers watch).
struct EndRow {
    const char* name;
    void (*end)(FindReplaceFixture&);
};

class LifecycleEndTest : public ::testing::TestWithParam<EndRow>, public FindReplaceFixture {};

TEST_P(LifecycleEndTest, NothingReachesTheDialogOnceItIsGone) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, "one\r\ntwo\r\nthree");
    Editor()->SetSelection(1, 6); // two lines: the idle handler follows the selection
    OpenDialog();
    GetParam().end(*this);
    RunLoop();
    ASSERT_FALSE(DialogAlive());

    VynUser::Select(Editor(), 2, 8);
    RunLoop();
    VynUser::Type(Editor(), "a\r\nb");
    VynUser::Validate(Editor());
    RunLoop();
    EXPECT_EQ(textOf(*Editor()), "a\r\nb");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LifecycleEndTest,
    ::testing::Values(
        EndRow{"Cancel",
               [](FindReplaceFixture& f) { VynUser::Press(f.Find<VynDlgPushButton>("pageFind/cancel")); }},
        EndRow{"DeletedByTheApplication", [](FindReplaceFixture& f) { delete f.Dialog(); }},
        EndRow{"GoneWithItsEditor", [](FindReplaceFixture& f) { f.MakeEditor(kFullEditor, "new"); }}),
    NamedRows::RowName());

// Outside capture and replay the extended layout follows the editor's selection at
// idle time into the from and to fields; a recorded script brings its own idle
// ticks, so the dialog does not subscribe then.
struct IdleRow {
    const char* name;
    int capture, replay;
    int from, to;
};

class LifecycleIdleTest : public ::testing::TestWithParam<IdleRow>, public FindReplaceFixture {};

TEST_P(LifecycleIdleTest, FollowsTheSelectionOnlyWhenLive) {
    VynRecord::GetMain()->SetCapture(GetParam().capture);
    VynRecord::GetMain()->SetReplay(GetParam().replay);
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, "one\r\ntwo\r\nthree\r\nfour");
    Editor()->SetSelection(1, 7); // lines 1 to 2: the range follows the selection
    OpenDialog();
    ASSERT_EQ(Number("pageFind/fromFind"), 1);
    ASSERT_EQ(Number("pageFind/toFind"), 2);

    VynUser::Select(Editor(), 10, 19); // lines 3 to 4
    RunLoop();
    EXPECT_EQ(Number("pageFind/fromFind"), GetParam().from);
    EXPECT_EQ(Number("pageFind/toFind"), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Recorder, LifecycleIdleTest,
                         ::testing::Values(IdleRow{"Live", 0, 0, 3, 4}, IdleRow{"Capturing", 1, 0, 1, 2},
                                           IdleRow{"Replaying", 0, 1, 1, 2}),
                         NamedRows::RowName());

// Copies share the letter and dispose of nothing: the dialog works on, and ends once.
TEST_F(LifecycleTest, EnvelopeCopiesShareTheLetter) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, "one two one");
    OpenDialog();
    {
        VynDlgFindAndReplace copy(*Dialog());
        EXPECT_EQ(copy.GetDialogLetter(), Letter());
        VynDlgFindAndReplace assigned(Editor(), "assigned", 0);
        assigned = *Dialog();
        EXPECT_EQ(assigned.GetDialogLetter(), Letter());
        EXPECT_EQ(assigned.GetLetterObject(), Letter());
    }
    ASSERT_TRUE(DialogAlive());
    VynUser::Type(Find<VynDlgEditor>("pageFind/findFind"), "two");
    VynUser::Press(Find<VynDlgPushButton>("pageFind/next"));
    int start = -1, end = -1;
    Editor()->GetSelection(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
    VynUser::Press(Find<VynDlgPushButton>("pageFind/cancel"));
    RunLoop();
    EXPECT_FALSE(DialogAlive());
}

TEST_F(LifecycleTest, WholeLifeLeavesNoBlockAlive) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, "one two\r\none");
    const long before = VynLiveBlockCount();
    OpenDialog();
    VynUser::Type(Find<VynDlgEditor>("pageFind/findFind"), "one");
    VynUser::Press(Find<VynDlgPushButton>("pageFind/next"));
    VynUser::SelectTab(Find<VynDlgTabContainer>("container"), 1);
    VynUser::Press(Find<VynDlgPushButton>("pageReplace/cancel"));
    RunLoop();
    ASSERT_FALSE(DialogAlive());
    EXPECT_EQ(VynLiveBlockCount(), before);
}

} // namespace
