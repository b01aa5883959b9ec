// Line numbers and positions, and the search range kept in the from and to fields,
// on the three-line text 'ab', 'cde', 'f' (positions: 'ab' 0-1, break 2-3, 'cde'
// 4-6, break 7-8, 'f' 9).
#include <string>

#include "VynRecord.h"
#include "common/NamedRows.h"
#include "support/FindReplaceFixture.h"

namespace {

using NamedRows::PrintTo;

constexpr const char* threeLines = "ab\r\ncde\r\nf";

// Both numbers are positions in the text, with end just past the last selected character: {4, 7}
// is 'cde'. Equal numbers are a caret with nothing selected.
struct Selection {
    int start, end;
};

// Takes a fresh snapshot at each call, so it has to be called after the action whose effect is
// tested.
Selection selectionOf(const VynDlgEditor& editor) {
    Selection s{};
    editor.GetSelection(s.start, s.end);
    return s;
}

// The Go To page's "line" field shows the line holding the caret when the dialog
// is built.
struct CaretCase {
    int position;
    int line;
};

class CaretLineTest : public ::testing::TestWithParam<CaretCase>, public FindReplaceFixture {};

TEST_P(CaretLineTest, LineFieldShowsTheCaretLine) {
    MakeEditor(kFullEditor, threeLines);
    Editor()->SetSelection(GetParam().position, GetParam().position);
    OpenDialog(kFirstGoto);
    EXPECT_EQ(Number("pageGoto/line"), GetParam().line);
}

// A line owns its two break characters; past the end is the last line.
INSTANTIATE_TEST_SUITE_P(ThreeLines, CaretLineTest,
                         ::testing::Values(CaretCase{0, 1}, CaretCase{3, 1}, CaretCase{4, 2}, CaretCase{8, 2},
                                           CaretCase{9, 3}, CaretCase{100, 3}));

TEST_F(FindReplaceTest, LineFieldShowsZeroForAnEmptyEditor) {
    MakeEditor(kFullEditor, "");
    OpenDialog(kFirstGoto);
    // An empty text has no line to number, so the field shows 0 although the caret is at position
    // 0.
    EXPECT_EQ(Number("pageGoto/line"), 0);
}

// The selection when the dialog is built: one line presets the text to find, several
// lines choose the current-lines range.
struct BuildSelectionCase {
    const char* name;
    Selection selection;
    // Empty when the selection must not preset the text to find.
    std::string findWhat;
    // Tells which of the two range radios is on, and with it whether the from and to fields can be
    // edited.
    bool currentLines;
    // Line numbers count from 1 and include both ends; in the whole-text mode they are the first
    // and the last line, 1 and 3 here.
    int from, to;
};

class BuildSelectionTest : public ::testing::TestWithParam<BuildSelectionCase>, public FindReplaceFixture {};

TEST_P(BuildSelectionTest, PresetsFindWhatAndRange) {
    const BuildSelectionCase& c = GetParam();
    // The tests that read the from and to fields turn the extended layout on, and do so before the
    // dialog is opened.
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, threeLines);
    Editor()->SetSelection(c.selection.start, c.selection.end);
    OpenDialog();
    // One selection must preset both pages, not just the one in front. The range controls on the
    // two pages differ only in the suffix of their names, such as "fromFind" and "fromReplace".
    for (const char* page : {"Find", "Replace"}) {
        SCOPED_TRACE(page);
        const std::string suffix = page;
        EXPECT_EQ(Text(suffix == "Find" ? "pageFind/findFind" : "pageReplace/findReplace"), c.findWhat);
        auto* all = Find<VynDlgRadioButton>(("all" + suffix).c_str());
        auto* current = Find<VynDlgRadioButton>(("current" + suffix).c_str());
        auto* from = Find<VynDlgEditor>(("from" + suffix).c_str());
        auto* to = Find<VynDlgEditor>(("to" + suffix).c_str());
        // Ends the test here when a control is not found, since the lines below use these
        // pointers.
        ASSERT_TRUE(all && current && from && to);
        EXPECT_EQ(all->GetState(), c.currentLines ? VynDlgStateOff : VynDlgStateOn);
        EXPECT_EQ(current->GetState(), c.currentLines ? VynDlgStateOn : VynDlgStateOff);
        EXPECT_EQ(from->GetSensitivity(), c.currentLines ? VynDlgEnable : VynDlgDisable);
        EXPECT_EQ(to->GetSensitivity(), c.currentLines ? VynDlgEnable : VynDlgDisable);
        EXPECT_EQ(from->GetIntegerValue(), c.from);
        EXPECT_EQ(to->GetIntegerValue(), c.to);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ThreeLines, BuildSelectionTest,
    ::testing::Values(BuildSelectionCase{"OneLine", {4, 7}, "cde", false, 1, 3},
                      BuildSelectionCase{"OneLineWithItsBreak", {4, 9}, "cde", false, 1, 3},
                      BuildSelectionCase{"Caret", {5, 5}, "", false, 1, 3},
                      BuildSelectionCase{"FromTheTopCountsAsNone", {0, 2}, "", false, 1, 3},
                      BuildSelectionCase{"TwoLines", {1, 5}, "", true, 1, 2},
                      BuildSelectionCase{"LastLinesToTheEnd", {4, 10}, "", true, 2, 3}),
    NamedRows::RowName());

TEST_F(FindReplaceTest, WholeTextRangeOfAnEmptyEditorIsZeroToZero) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, "");
    OpenDialog();
    // Both ends are 0, not 1, as with the line field of the Go To page: there is no first line to
    // name.
    EXPECT_EQ(Number("fromFind"), 0);
    EXPECT_EQ(Number("toFind"), 0);
}

// Typed from and to lines select those lines in the editor; reversed numbers are
// put in order for the range while the fields keep what was typed.
struct TypedRangeCase {
    // Kept as text because it is typed in and later compared with what the field still shows, such
    // as "9" after clamping.
    const char* from;
    const char* to;
    Selection selected;
};

class TypedRangeTest : public ::testing::TestWithParam<TypedRangeCase>, public FindReplaceFixture {};

TEST_P(TypedRangeTest, SelectsTheTypedLines) {
    const TypedRangeCase& c = GetParam();
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, threeLines);
    // A selection over two lines makes the dialog open in the current-lines mode, which enables
    // the from and to fields for typing.
    Editor()->SetSelection(1, 5);
    OpenDialog();
    ASSERT_EQ(VynUser::Type(Find<VynDlgEditor>("fromFind"), c.from), 1);
    ASSERT_EQ(VynUser::Type(Find<VynDlgEditor>("toFind"), c.to), 1);
    EXPECT_EQ(selectionOf(*Editor()).start, c.selected.start);
    EXPECT_EQ(selectionOf(*Editor()).end, c.selected.end);
    EXPECT_EQ(Text("fromFind"), c.from);
    EXPECT_EQ(Text("toFind"), c.to);
}

INSTANTIATE_TEST_SUITE_P(ThreeLines, TypedRangeTest,
                         ::testing::Values(TypedRangeCase{"2", "2", {4, 7}},
                                           TypedRangeCase{"3", "1", {0, 10}},
                                           TypedRangeCase{"1", "3", {0, 10}},
                                           // Outside the lines: clamped to the first and the last.
                                           TypedRangeCase{"0", "9", {0, 10}}));

TEST_F(FindReplaceTest, TypedRangeOnReplacePageSelectsItsLines) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, threeLines);
    Editor()->SetSelection(1, 5);
    OpenDialog(kFirstReplace);
    VynUser::Type(Find<VynDlgEditor>("fromReplace"), "3");
    VynUser::Type(Find<VynDlgEditor>("toReplace"), "2");
    EXPECT_EQ(selectionOf(*Editor()).start, 4);
    EXPECT_EQ(selectionOf(*Editor()).end, 10);
}

TEST_F(FindReplaceTest, AllLinesRadioShowsWholeTextAndPutsCaretAtTop) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, threeLines);
    // Starts in the current-lines mode, so that checking the all-lines radio is a real change with
    // a range and a selection to give up.
    Editor()->SetSelection(1, 5);
    OpenDialog(kFirstReplace);
    ASSERT_EQ(VynUser::Check(Find<VynDlgRadioButton>("allReplace")), 1);
    EXPECT_EQ(Number("fromReplace"), 1);
    EXPECT_EQ(Number("toReplace"), 3);
    EXPECT_EQ(Find<VynDialog>("fromReplace")->GetSensitivity(), VynDlgDisable);
    EXPECT_EQ(Find<VynDialog>("toReplace")->GetSensitivity(), VynDlgDisable);
    EXPECT_EQ(selectionOf(*Editor()).start, 0);
    EXPECT_EQ(selectionOf(*Editor()).end, 0);
}

TEST_F(FindReplaceTest, CurrentLinesRadioShowsTheSelectedLines) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, threeLines);
    OpenDialog();
    Editor()->SetSelection(4, 10);
    ASSERT_EQ(VynUser::Check(Find<VynDlgRadioButton>("currentFind")), 1);
    EXPECT_EQ(Find<VynDialog>("fromFind")->GetSensitivity(), VynDlgEnable);
    EXPECT_EQ(Number("fromFind"), 2);
    EXPECT_EQ(Number("toFind"), 3);
}

TEST_F(FindReplaceTest, IdleFollowsAMultiLineSelectionInCurrentLinesMode) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, threeLines);
    Editor()->SetSelection(1, 5);
    OpenDialog();
    // The fields follow in the idle turn, so RunLoop has to come between the selection and the
    // checks. They opened at 1 and 2.
    VynUser::Select(Editor(), 4, 10);
    RunLoop();
    EXPECT_EQ(Number("fromFind"), 2);
    EXPECT_EQ(Number("toFind"), 3);
    // A one-line selection is recorded but leaves the range as it is.
    VynUser::Select(Editor(), 4, 7);
    RunLoop();
    // Following 4-7 would have made the range 2 to 2.
    EXPECT_EQ(Number("fromFind"), 2);
    EXPECT_EQ(Number("toFind"), 3);
}

TEST_F(FindReplaceTest, IdleLeavesTheWholeTextRangeAlone) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, threeLines);
    OpenDialog();
    VynUser::Select(Editor(), 1, 5);
    RunLoop();
    EXPECT_EQ(Number("fromFind"), 1);
    EXPECT_EQ(Number("toFind"), 3);
}

TEST_F(FindReplaceTest, NoIdleFollowingWhenOpenedWhileCapturing) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, threeLines);
    Editor()->SetSelection(1, 5);
    // Capture is set before the dialog opens and the recorder is reset before the selection
    // changes. What counts is the state at opening: the fields keep 1 and 2 from the selection 1-5
    // instead of moving to 2 and 3.
    VynRecord::GetMain()->SetCapture(1);
    OpenDialog();
    VynRecord::GetMain()->Reset();
    VynUser::Select(Editor(), 4, 10);
    RunLoop();
    EXPECT_EQ(Number("fromFind"), 1);
    EXPECT_EQ(Number("toFind"), 2);
}

// A tab change shows the lines of the recorded selection, or puts the caret at the
// top when the page searches the whole text.
TEST_F(FindReplaceTest, TabChangeShowsRecordedLinesOfTheNewPage) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, threeLines);
    Editor()->SetSelection(1, 5);
    OpenDialog();
    VynUser::Select(Editor(), 4, 9); // one line with its break: recorded by the idle turn
    RunLoop();
    // Tab 1 is the Replace page. Its range was preset to 1 and 2 at opening, so 2 and 2 shows that
    // the change of tab brought in the newer selection.
    ASSERT_EQ(VynUser::SelectTab(Find<VynDlgTabContainer>("container"), 1), 1);
    EXPECT_EQ(Number("fromReplace"), 2);
    EXPECT_EQ(Number("toReplace"), 2);
}

TEST_F(FindReplaceTest, TabChangeToAllLinesPagePutsCaretAtTop) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, threeLines);
    OpenDialog();
    VynUser::Select(Editor(), 4, 7);
    // The dialog opened without a selection, so the Replace page searches all lines and the
    // selection 4-7 gives way to a caret at 0.
    ASSERT_EQ(VynUser::SelectTab(Find<VynDlgTabContainer>("container"), 1), 1);
    EXPECT_EQ(selectionOf(*Editor()).start, 0);
    EXPECT_EQ(selectionOf(*Editor()).end, 0);
}

TEST_F(FindReplaceTest, ClassicLayoutTabChangeKeepsTheSelection) {
    // Without the extended layout the same steps as in the test above leave 4-7 selected.
    MakeEditor(kFullEditor, threeLines);
    OpenDialog();
    VynUser::Select(Editor(), 4, 7);
    VynUser::SelectTab(Find<VynDlgTabContainer>("container"), 1);
    EXPECT_EQ(selectionOf(*Editor()).start, 4);
    EXPECT_EQ(selectionOf(*Editor()).end, 7);
}

} // namespace
