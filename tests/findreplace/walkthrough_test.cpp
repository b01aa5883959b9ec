// The scripted walk-through of a built dialog: what each scenario leaves in the
// editor, that it shows no message box while still updating the display, and that
// it always ends by closing the dialog.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "VynDlgModal.h"
#include "common/NamedRows.h"
#include "support/FindReplaceFixture.h"

namespace {

using NamedRows::PrintTo;

struct Selection {
    int start, end;
    bool operator==(const Selection&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Selection& s) {
    return out << '(' << s.start << ", " << s.end << ')';
}

// `first`, then lines "line" up to twelve lines, joined by breaks.
std::string twelveLines(std::vector<std::string> first) {
    first.resize(12, "line");
    std::string text = first[0];
    for (std::size_t i = 1; i < first.size(); ++i)
        text += "\r\n" + first[i];
    return text;
}

// Counts the modal displays, answering each with OK.
class DisplayCounter : public VynModalDriver {
public:
    DisplayCounter() { VynSetModalDriver(this); }
    ~DisplayCounter() override { VynSetModalDriver(nullptr); }
    int Display(VynDlgWindow&) override {
        ++displays;
        return VynDlgResultOK;
    }
    int displays = 0;
};

// No walk ever shows a message box.
class WalkFixture : public FindReplaceFixture {
public:
    ~WalkFixture() { EXPECT_EQ(_boxes.displays, 0) << "a walk showed a modal window"; }

    Selection EditorSelection() {
        Selection s{-1, -1};
        Editor()->GetSelection(s.start, s.end);
        return s;
    }
    std::string EditorText() { return Editor()->GetText().ConvertToChar(); }
    int DisplayUpdates() { return Application().GetDisplayUpdateCount(); }
    // Ends a walk: the dialog closed, and gone at the next loop turn.
    void ExpectClosedThenGone() {
        ASSERT_TRUE(DialogAlive());
        EXPECT_TRUE(Dialog()->IsClosed());
        RunLoop();
        EXPECT_FALSE(DialogAlive());
    }

private:
    DisplayCounter _boxes;
};

class WalkthroughTest : public ::testing::Test, public WalkFixture {};

// Walks that have nothing to work on only close the dialog.
struct OnlyClosesRow {
    const char* name;
    bool extendedLayout;
    std::uint64_t editorStyle;
    int scenario;
};

class WalkthroughOnlyClosesTest : public ::testing::TestWithParam<OnlyClosesRow>, public WalkFixture {};

TEST_P(WalkthroughOnlyClosesTest, LeavesTheEditorAlone) {
    const OnlyClosesRow& row = GetParam();
    UseExtendedLayout(row.extendedLayout);
    MakeEditor(row.editorStyle, "one de\r\ntwo de");
    Editor()->SetSelection(4, 6);
    OpenDialog();
    Letter()->ForCoverage(row.scenario);
    EXPECT_EQ(EditorText(), "one de\r\ntwo de");
    EXPECT_EQ(EditorSelection(), (Selection{4, 6}));
    EXPECT_EQ(DisplayUpdates(), 0);
    ExpectClosedThenGone();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, WalkthroughOnlyClosesTest,
                         ::testing::Values(OnlyClosesRow{"OtherScenario", true, kFullEditor, 7},
                                           OnlyClosesRow{"NegativeScenario", true, kFullEditor, -1},
                                           OnlyClosesRow{"FindInClassicLayout", false, kFullEditor, 0},
                                           OnlyClosesRow{"ReplaceInClassicLayout", false, kFullEditor, 1},
                                           OnlyClosesRow{"FindWithoutSearchRange", true, kMultiLine, 0}),
                         NamedRows::RowName());

// A dialog not built yet, or one that never builds (its editor lacks the multi-line
// style), has nothing to walk: not even the close happens.
struct NothingRow {
    const char* name;
    std::uint64_t editorStyle;
    bool build;
};

class WalkthroughDoesNothingTest : public ::testing::TestWithParam<NothingRow>, public WalkFixture {};

TEST_P(WalkthroughDoesNothingTest, DialogStaysOpen) {
    UseExtendedLayout(true);
    MakeEditor(GetParam().editorStyle, "one de\r\ntwo de");
    Editor()->SetSelection(4, 6);
    if (GetParam().build)
        OpenDialog();
    else
        MakeDialog();
    Letter()->ForCoverage(0);
    EXPECT_EQ(EditorText(), "one de\r\ntwo de");
    EXPECT_EQ(EditorSelection(), (Selection{4, 6}));
    EXPECT_EQ(DisplayUpdates(), 0);
    EXPECT_FALSE(Dialog()->IsClosed());
    RunLoop();
    EXPECT_TRUE(DialogAlive());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, WalkthroughDoesNothingTest,
                         ::testing::Values(NothingRow{"BeforeTheBuild", kFullEditor, false},
                                           NothingRow{"EditorWithoutMultiLineStyle", kLines, true}),
                         NamedRows::RowName());

// The Find and Replace walks in the extended layout, from the caret at the top. Both
// end by typing 10 and 1 into the range fields, which selects lines 1 to 10; the
// display is updated once per search that found nothing and once at the end.
//
// Find ("de"): up without case (nothing above the caret), down with case, down in
// the range, then as a whole word. Replace ("COU", case off): the selection (33, 36)
// holds 'COU' and is replaced by the empty text, the next 'CoU' by 'COU' (nothing
// further down), every 'cou' in any case by 'cou', then with case on nothing is
// left to replace or find.
struct WalkRow {
    const char* name;
    int scenario;
    std::string text;
    std::string walkedText;
    int lineTenEnd;
    int displayUpdates;
};

class WalkthroughEffectsTest : public ::testing::TestWithParam<WalkRow>, public WalkFixture {};

TEST_P(WalkthroughEffectsTest, LeavesLinesOneToTenSelected) {
    const WalkRow& row = GetParam();
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, row.text.c_str());
    OpenDialog();
    Letter()->ForCoverage(row.scenario);
    EXPECT_EQ(EditorText(), row.walkedText);
    EXPECT_EQ(EditorSelection(), (Selection{0, row.lineTenEnd}));
    EXPECT_EQ(DisplayUpdates(), row.displayUpdates);
    ExpectClosedThenGone();
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, WalkthroughEffectsTest,
    ::testing::Values(WalkRow{"FindFindsEverySearch", 0, twelveLines({"Hide and seek", "a de b", "(de)"}),
                              twelveLines({"Hide and seek", "a de b", "(de)"}), 69, 2},
                      WalkRow{"FindNoWholeWord", 0, twelveLines({"Hide and seek", "a de b", "node"}),
                              twelveLines({"Hide and seek", "a de b", "node"}), 69, 3},
                      WalkRow{"FindOnlyOtherCase", 0, twelveLines({"DE DE"}), twelveLines({"DE DE"}), 59, 5},
                      WalkRow{"Replace", 1,
                              twelveLines({"Coupe du monde", "le couteau", "sous COUVERT", "CoUrage"}),
                              twelveLines({"coupe du monde", "le couteau", "sous VERT", "courage"}), 82, 4}),
    NamedRows::RowName());

// The Go To walk selects line 1, then line 10, whatever the line field holds; on an
// editor without lines it selects nothing. It shows and updates nothing.
TEST_F(WalkthroughTest, GotoEndsOnLineTen) {
    std::vector<std::string> lines; // line k holds k letters
    for (int k = 1; k <= 12; ++k)
        lines.emplace_back(k, 'x');
    const std::string text = twelveLines(lines);
    MakeEditor(kFullEditor, text.c_str());
    for (const char* typed : {"3", "0", "-5", "40"}) {
        SCOPED_TRACE(typed);
        Editor()->SetSelection(0, 0);
        OpenDialog(kFirstGoto);
        ASSERT_EQ(VynUser::Type(Find<VynDlgEditor>("pageGoto/line"), typed), 1);
        Letter()->ForCoverage(2);
        EXPECT_EQ(EditorSelection(), (Selection{63, 73}));
        EXPECT_EQ(EditorText(), text);
        ExpectClosedThenGone();
    }
    EXPECT_EQ(DisplayUpdates(), 0);
}

TEST_F(WalkthroughTest, GotoOnAnEditorWithoutLinesSelectsNothing) {
    MakeEditor(kFullEditor, "");
    OpenDialog(kFirstGoto);
    Letter()->ForCoverage(2);
    EXPECT_EQ(EditorSelection(), (Selection{0, 0}));
    EXPECT_EQ(EditorText(), "");
    ExpectClosedThenGone();
}

} // namespace
