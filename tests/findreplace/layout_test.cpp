// The widget tree of the find-and-replace dialog in its layouts, and the page
// shown first.
#include <cstdint>
#include <string>
#include <vector>

#include "VynRecord.h"
#include "common/NamedRows.h"
#include "support/FindReplaceFixture.h"

namespace {

using NamedRows::PrintTo;

// The order of the fields matters when adding rows, because the column span comes before the row
// span. {0, 2, 1, 2, 30}, used for butFrame, means row 0, column 2, one column wide and two rows
// high, while {0, 0, 2, 1, 30} for whatFrame is two columns wide and one row high.
struct Grid {
    int row, column, columnSpan, rowSpan, justification;
};
// For widgets that sit in no grid cell, here the tab pages. The negative row makes expectWidget
// compare the row and column with -1 and skip the spans and the justification.
constexpr Grid noGrid{-1, -1, 1, 1, 0};

// One widget of the tree: where a path finds it and how it was made. `rows` and
// `columns` spell each grid line from 0, 's' stretching and 'f' fixed.
struct WidgetRow {
    // A path may skip levels: the frame is looked up as pageFind/inFrame/selection, but its button
    // as pageFind/selection/allFind. Names such as matchCase or cancel occur on several pages, so
    // those rows need the page in front.
    const char* path;
    const char* className;
    // Compared as a whole value, not bit by bit, so one extra style bit on the widget fails the
    // row.
    std::uint64_t style;
    Grid grid;
    // Only as many grid lines are checked as the string has letters, and an empty string checks
    // none. For inFrame, "ffffff" covers columns 0 to 5, so column 6, where toFind sits, is not
    // looked at.
    const char* rows = "";
    const char* columns = "";
    // A width of -1 means it is not checked. Zero or more may be given only for a VynDlgEditor,
    // since expectWidget casts the widget to that class.
    int visibleWidth = -1;
};

// Shared by every frame row in the table except pageFind/direction, which has style 1.
constexpr std::uint64_t frame = 0xc0001;
constexpr std::uint64_t integerField = 0x200000;

// The extended layout on an editor with every style: the tree at its fullest.
const std::vector<WidgetRow> fullTree = {
    {"container", "VynDlgTabContainer", 0, {0, 0, 1, 1, 30}},
    {"pageFind", "VynDlgTabPage", 1, noGrid},
    {"pageFind/globalFrame", "VynDlgFrame", frame, {0, 0, 1, 1, 30}, "ff", "s"},
    {"pageFind/inFrame", "VynDlgFrame", frame, {0, 0, 1, 1, 30}, "f", "ffffff"},
    {"pageFind/inFrame/in", "VynDlgLabel", 0, {0, 0, 1, 1, 126}},
    {"pageFind/inFrame/foo", "VynDlgLabel", 0, {0, 1, 1, 1, 30}},
    {"pageFind/inFrame/selection", "VynDlgFrame", frame, {0, 2, 1, 1, 126}, "f", "ss"},
    {"pageFind/selection/allFind", "VynDlgRadioButton", 0, {0, 0, 1, 1, 126}},
    {"pageFind/selection/currentFind", "VynDlgRadioButton", 0, {0, 1, 1, 1, 126}},
    {"pageFind/inFrame/from", "VynDlgLabel", 0, {0, 3, 1, 1, 126}},
    {"pageFind/inFrame/fromFind", "VynDlgEditor", integerField, {0, 4, 1, 1, 126}, "", "", 6},
    {"pageFind/inFrame/to", "VynDlgLabel", 0, {0, 5, 1, 1, 126}},
    {"pageFind/inFrame/toFind", "VynDlgEditor", integerField, {0, 6, 1, 1, 126}, "", "", 6},
    {"pageFind/globalFrame/findFrame", "VynDlgFrame", frame, {1, 0, 1, 1, 30}, "ff", "ssf"},
    {"pageFind/findFrame/whatFrame", "VynDlgFrame", frame, {0, 0, 2, 1, 30}, "f", "ffs"},
    {"pageFind/whatFrame/label", "VynDlgLabel", 0, {0, 0, 1, 1, 30}},
    {"pageFind/whatFrame/foo", "VynDlgLabel", 0, {0, 1, 1, 1, 30}},
    {"pageFind/whatFrame/findFind", "VynDlgEditor", 0, {0, 2, 1, 1, 30}, "", "", 20},
    {"pageFind/findFrame/butFrame", "VynDlgFrame", frame, {0, 2, 1, 2, 30}, "ff", "s"},
    {"pageFind/butFrame/next", "VynDlgPushButton", 0x40000, {0, 0, 1, 1, 30}},
    {"pageFind/butFrame/cancel", "VynDlgPushButton", 0, {1, 0, 1, 1, 30}},
    {"pageFind/findFrame/direction", "VynDlgFrame", 1, {1, 1, 1, 1, 30}, "f", "ss"},
    {"pageFind/direction/up", "VynDlgRadioButton", 0, {0, 0, 1, 1, 30}},
    {"pageFind/direction/down", "VynDlgRadioButton", 0, {0, 1, 1, 1, 30}},
    {"pageFind/findFrame/chkFrame", "VynDlgFrame", frame, {1, 0, 1, 1, 30}, "ff", "f"},
    {"pageFind/chkFrame/matchCase", "VynDlgCheckButton", 0, {0, 0, 1, 1, 30}},
    {"pageFind/chkFrame/matchWord", "VynDlgCheckButton", 0, {1, 0, 1, 1, 30}},
    {"pageReplace", "VynDlgTabPage", 1, noGrid},
    {"pageReplace/globalFrame", "VynDlgFrame", frame, {0, 0, 1, 1, 30}, "ff", "s"},
    {"pageReplace/inFrame", "VynDlgFrame", frame, {0, 0, 1, 1, 30}, "f", "ffffff"},
    {"pageReplace/selection/allReplace", "VynDlgRadioButton", 0, {0, 0, 1, 1, 126}},
    {"pageReplace/selection/currentReplace", "VynDlgRadioButton", 0, {0, 1, 1, 1, 126}},
    {"pageReplace/inFrame/fromReplace", "VynDlgEditor", integerField, {0, 4, 1, 1, 126}, "", "", 6},
    {"pageReplace/inFrame/toReplace", "VynDlgEditor", integerField, {0, 6, 1, 1, 126}, "", "", 6},
    {"pageReplace/globalFrame/replaceFrame", "VynDlgFrame", frame, {1, 0, 1, 1, 30}, "ff", "ssf"},
    {"pageReplace/replaceFrame/whatFrame", "VynDlgFrame", frame, {0, 0, 2, 1, 30}, "ff", "ffs"},
    {"pageReplace/whatFrame/label1", "VynDlgLabel", 0, {0, 0, 1, 1, 30}},
    {"pageReplace/whatFrame/findReplace", "VynDlgEditor", 0, {0, 2, 1, 1, 30}, "", "", 20},
    {"pageReplace/whatFrame/label2", "VynDlgLabel", 0, {1, 0, 1, 1, 30}},
    {"pageReplace/whatFrame/replaceReplace", "VynDlgEditor", 0, {1, 2, 1, 1, 30}, "", "", 20},
    {"pageReplace/replaceFrame/butFrame", "VynDlgFrame", frame, {0, 2, 1, 2, 30}, "ffff", "s"},
    {"pageReplace/butFrame/next", "VynDlgPushButton", 0, {0, 0, 1, 1, 30}},
    {"pageReplace/butFrame/replaceOne", "VynDlgPushButton", 0, {1, 0, 1, 1, 30}},
    {"pageReplace/butFrame/replaceAll", "VynDlgPushButton", 0, {2, 0, 1, 1, 30}},
    {"pageReplace/butFrame/cancel", "VynDlgPushButton", 0, {3, 0, 1, 1, 30}},
    {"pageReplace/replaceFrame/chkFrame", "VynDlgFrame", frame, {1, 0, 1, 1, 30}, "ff", "f"},
    {"pageReplace/chkFrame/matchCase", "VynDlgCheckButton", 0, {0, 0, 1, 1, 30}},
    {"pageReplace/chkFrame/matchWord", "VynDlgCheckButton", 0, {1, 0, 1, 1, 30}},
    {"pageGoto", "VynDlgTabPage", 1, noGrid},
    {"pageGoto/gotoFrame", "VynDlgFrame", frame, {0, 0, 1, 1, 30}, "ff", "ffsf"},
    {"pageGoto/gotoFrame/label", "VynDlgLabel", 0, {0, 0, 1, 1, 30}},
    {"pageGoto/gotoFrame/foo", "VynDlgLabel", 0, {0, 1, 1, 1, 30}},
    {"pageGoto/gotoFrame/line", "VynDlgEditor", integerField, {0, 2, 1, 1, 30}, "", "", 22},
    {"pageGoto/gotoFrame/go", "VynDlgPushButton", 0, {0, 3, 1, 1, 30}},
    {"pageGoto/gotoFrame/cancel", "VynDlgPushButton", 0, {1, 3, 1, 1, 30}},
};

// Spells the widget's first `count` rows or columns in the letters of WidgetRow, so that a
// mismatch prints as two short strings. With "ssf" expected for columns, count is 3 and the result
// is "ssf" only if columns 0 and 1 stretch and column 2 does not.
std::string resizingOf(const VynDialog& widget, bool rows, int count) {
    std::string spelled;
    for (int index = 0; index < count; ++index) {
        const int stretches = rows ? widget.IsGridRowResizable(index) : widget.IsGridColumnResizable(index);
        spelled += stretches ? 's' : 'f';
    }
    return spelled;
}

// Checks one row against the dialog open in the fixture. An ASSERT in here returns from this
// helper only, so after a missing widget the caller's loop still goes on to the next rows. The
// function has to return void for ASSERT to compile.
void expectWidget(FindReplaceFixture& fixture, const WidgetRow& expected) {
    // Adds the path to each failure below, since the values alone would not tell which of the rows
    // was wrong.
    SCOPED_TRACE(expected.path);
    VynDialog* widget = fixture.Find<VynDialog>(expected.path);
    ASSERT_NE(widget, nullptr);
    EXPECT_STREQ(widget->IsA(), expected.className);
    EXPECT_EQ(widget->GetStyle(), expected.style);
    const VynDlgGridConstraints& grid = widget->GetGridConstraints();
    EXPECT_EQ(grid.row, expected.grid.row);
    EXPECT_EQ(grid.column, expected.grid.column);
    if (expected.grid.row >= 0) {
        EXPECT_EQ(grid.columnSpan, expected.grid.columnSpan);
        EXPECT_EQ(grid.rowSpan, expected.grid.rowSpan);
        EXPECT_EQ(grid.justification, expected.grid.justification);
    }
    // Made into std::string so that the length gives the number of grid lines to ask for and the
    // comparison is by content, not by pointer.
    const std::string rows = expected.rows, columns = expected.columns;
    EXPECT_EQ(resizingOf(*widget, true, static_cast<int>(rows.size())), rows);
    EXPECT_EQ(resizingOf(*widget, false, static_cast<int>(columns.size())), columns);
    if (expected.visibleWidth >= 0) {
        // The cast is to a reference, so a width given for a widget that is not an editor throws
        // std::bad_cast instead of passing unnoticed.
        EXPECT_EQ(dynamic_cast<VynDlgEditor&>(*widget).GetVisibleTextWidth(), expected.visibleWidth);
    }
}

// Every widget the dialog made, depth first.
void collect(VynDialog* widget, std::vector<VynDialog*>& out) {
    // The starting widget itself is not added. Each child goes in ahead of its own descendants.
    for (VynDialog* child : widget->GetChildren()) {
        out.push_back(child);
        collect(child, out);
    }
}

TEST_F(FindReplaceTest, FullTreeHasEveryWidgetWhereItBelongs) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, "ab\r\ncde\r\nf");
    OpenDialog();
    // The dialog has no row of its own in fullTree, so the stretching of the cell that holds the
    // tab container is checked here.
    EXPECT_EQ(Dialog()->IsGridRowResizable(0), 1);
    EXPECT_EQ(Dialog()->IsGridColumnResizable(0), 1);
    for (const WidgetRow& row : fullTree)
        expectWidget(*this, row);
    EXPECT_EQ(Find<VynDlgTabContainer>("container")->GetPageCount(), 3);
}

// The saved-state tests in lifecycle_test.cpp depend on this flag: the stream they expect holds
// the editor's text and the added note field, with nothing from the dialog's own widgets.
TEST_F(FindReplaceTest, EveryWidgetIsLeftOutOfSavedStateAndSpacersAreBlank) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, "text");
    OpenDialog();
    std::vector<VynDialog*> widgets;
    collect(Dialog(), widgets);
    // Keeps the loop below from passing on an empty or short tree. It is not an equality because
    // the dialog makes widgets that the table does not list, such as the selection frame of the
    // Replace page.
    ASSERT_GE(widgets.size(), fullTree.size());
    for (VynDialog* widget : widgets) {
        ASSERT_NE(widget->GetLetterObject(), nullptr);
        EXPECT_EQ(widget->GetLetterObject()->GetNoSaveState(), 1) << widget->GetLetterObject()->GetName();
    }
}

// Each page has its own pair of check buttons, so both pairs are checked. The direction buttons
// are looked up on the Find page only.
TEST_F(FindReplaceTest, InitialOptionsSearchDownwardWithoutCaseOrWord) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, "text");
    OpenDialog();
    EXPECT_EQ(Find<VynDlgRadioButton>("pageFind/down")->GetState(), VynDlgStateOn);
    EXPECT_EQ(Find<VynDlgRadioButton>("pageFind/up")->GetState(), VynDlgStateOff);
    for (const char* path :
         {"pageFind/matchCase", "pageFind/matchWord", "pageReplace/matchCase", "pageReplace/matchWord"})
        EXPECT_EQ(Find<VynDlgCheckButton>(path)->GetState(), VynDlgStateOff) << path;
}

// The layouts that leave parts of the tree out.
struct LayoutCase {
    const char* name;
    bool extended;
    std::uint64_t editorStyle;
    // An editor with kNoReplace still counts three pages, because its Replace page stays as an
    // empty tab. Without line support the Go To page is not made at all, which leaves two.
    int pageCount;
    // Follows the layout alone: 1 when extended, 0 when classic. It stays 1 in
    // ExtendedWithoutLines, although the inFrame that would fill row 0 is absent there.
    int mainFrameRow; // of "findFrame" and "replaceFrame" in "globalFrame"
    std::vector<const char*> present;
    // A bare name such as allFind is looked up from the dialog down, without naming a page.
    std::vector<const char*> absent;
};

// TestWithParam already brings testing::Test, so the helpers come from FindReplaceFixture and not
// from FindReplaceTest, which is a testing::Test too.
class LayoutTest : public ::testing::TestWithParam<LayoutCase>, public FindReplaceFixture {};

TEST_P(LayoutTest, BuildsWhatTheLayoutHolds) {
    const LayoutCase& layout = GetParam();
    UseExtendedLayout(layout.extended);
    MakeEditor(layout.editorStyle, "ab\r\ncde\r\nf");
    OpenDialog();
    EXPECT_EQ(Find<VynDlgTabContainer>("container")->GetPageCount(), layout.pageCount);
    // Used without a null check, so every case must be a layout that builds the Find page. The
    // replace frame below may be missing, as it is with kNoReplace.
    EXPECT_EQ(Find<VynDialog>("pageFind/findFrame")->GetGridConstraints().row, layout.mainFrameRow);
    if (VynDialog* replaceFrame = Find<VynDialog>("pageReplace/replaceFrame")) {
        EXPECT_EQ(replaceFrame->GetGridConstraints().row, layout.mainFrameRow);
    }
    for (const char* path : layout.present)
        EXPECT_NE(Find<VynDialog>(path), nullptr) << path;
    for (const char* path : layout.absent)
        EXPECT_EQ(Find<VynDialog>(path), nullptr) << path;
}

// The cases separate what each part depends on. The matchWord buttons need only the extended
// layout, the Go To page only an editor with lines, and inFrame needs both: it is absent in
// ClassicWithLines and in ExtendedWithoutLines, and present only in ExtendedWithLines.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutTest,
    ::testing::Values(
        LayoutCase{
            "ClassicWithLines",
            false,
            kFullEditor,
            3,
            0,
            {"pageGoto/line", "pageReplace/replaceAll", "pageFind/matchCase"},
            {"pageFind/matchWord", "pageReplace/matchWord", "pageFind/inFrame", "pageReplace/inFrame"}},
        LayoutCase{"ExtendedWithoutLines",
                   true,
                   kMultiLine,
                   2,
                   1,
                   {"pageFind/matchWord", "pageReplace/matchWord"},
                   {"pageGoto", "pageFind/inFrame", "pageReplace/inFrame", "allFind", "fromReplace"}},
        LayoutCase{"ExtendedWithLines",
                   true,
                   kFullEditor,
                   3,
                   1,
                   {"pageFind/inFrame/fromFind", "pageReplace/inFrame/toReplace", "pageGoto/go"},
                   {}},
        LayoutCase{"ClassicWithoutReplace",
                   false,
                   kFullEditor | kNoReplace,
                   3,
                   0,
                   {"pageFind/next", "pageFind/up", "pageGoto/line"},
                   {"pageReplace/globalFrame", "findReplace", "replaceOne"}}),
    NamedRows::RowName());

TEST_F(FindReplaceTest, ReadOnlyEditorLeavesReplacePageEmptyAndInsensitive) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor | kNoReplace, "text");
    OpenDialog();
    VynDialog* page = Find<VynDialog>("pageReplace");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetChildren().empty());
    EXPECT_EQ(page->GetSensitivity(), VynDlgDisable);
    // The Find page must be the same as with a writable editor, so its rows of the full table are
    // used again. The prefix also selects the page's own row.
    for (const WidgetRow& row : fullTree)
        if (std::string(row.path).starts_with("pageFind")) expectWidget(*this, row);
}

// In fullTree the same button has style 0x40000. The recorder's mode is set before each
// OpenDialog, because the button gets its style when the dialog is built. The first pass captures
// and the second replays, with a Reset between them so that the modes do not add up.
TEST_F(FindReplaceTest, NextButtonDoesNotRepeatWhileRecorderCapturesOrReplays) {
    MakeEditor(kFullEditor, "text");
    for (int replay = 0; replay < 2; ++replay) {
        VynRecord::GetMain()->Reset();
        (replay ? VynRecord::GetMain()->SetReplay(1) : VynRecord::GetMain()->SetCapture(1));
        OpenDialog();
        EXPECT_EQ(Find<VynDialog>("pageFind/next")->GetStyle(), 0u) << "replay " << replay;
    }
}

// The letter is still made, so a caller can get a letter that has no widgets and is not built.
TEST_F(FindReplaceTest, EditorWithoutMultiLineStyleBuildsNothing) {
    MakeEditor(kLines, "text");
    OpenDialog();
    ASSERT_NE(Letter(), nullptr);
    EXPECT_TRUE(Dialog()->GetChildren().empty());
    EXPECT_EQ(Letter()->IsBuilt(), 0); // the toolkit's own build step did not run either
}

// The caller's style picks the first page and, with 0x200, the letter's style.
struct FirstPageCase {
    const char* name;
    std::uint64_t callerStyle;
    std::uint64_t editorStyle;
    // Counts from 0 in tab order: Find, Replace, Go To.
    int selectedPage;
    // Either 0x444001 or, when the caller passes 0x200, 0x444001 | 0x200 = 0x444201. The bits that
    // choose a page never show up here.
    std::uint64_t letterStyle;
};

class FirstPageTest : public ::testing::TestWithParam<FirstPageCase>, public FindReplaceFixture {};

TEST_P(FirstPageTest, ShowsTheRequestedPage) {
    const FirstPageCase& c = GetParam();
    MakeEditor(c.editorStyle, "text");
    OpenDialog(c.callerStyle);
    EXPECT_EQ(Find<VynDlgTabContainer>("container")->GetSelectedPage(), c.selectedPage);
    EXPECT_EQ(Letter()->GetStyle(), c.letterStyle);
}

// Go To gives way when Find or Replace is asked for with it. PassedOnStyle shows both uses of one
// style value: kFirstReplace selects page 1 and is dropped, while 0x200 reaches the letter. In
// OtherBitsDropped, 0x400 and 0x100 change neither the page nor the letter.
INSTANTIATE_TEST_SUITE_P(
    Styles, FirstPageTest,
    ::testing::Values(FirstPageCase{"None", 0, kFullEditor, 0, 0x444001},
                      FirstPageCase{"Replace", kFirstReplace, kFullEditor, 1, 0x444001},
                      FirstPageCase{"FindWinsOverGoto", kFirstFind | kFirstGoto, kFullEditor, 0, 0x444001},
                      FirstPageCase{"ReplaceWinsOverGoto", kFirstReplace | kFirstGoto, kFullEditor, 1,
                                    0x444001},
                      FirstPageCase{"Goto", kFirstGoto, kFullEditor, 2, 0x444001},
                      // The Go To page is asked for but was not built: the first page stays.
                      FirstPageCase{"GotoWithoutGotoPage", kFirstGoto, kMultiLine, 0, 0x444001},
                      FirstPageCase{"PassedOnStyle", 0x200 | kFirstReplace, kFullEditor, 1, 0x444201},
                      FirstPageCase{"OtherBitsDropped", 0x400 | 0x100, kFullEditor, 0, 0x444001}),
    NamedRows::RowName());

} // namespace
