/*
 * Fixes how the directory editor is built and drawn: its widget tree, styles, grid, texts and the
 * states of its buttons. Most tests start from the fixture's `editor`, look widgets up by path and
 * compare them with tables of rows; some make a second dialog when the arguments or the message
 * catalog have to differ. The last tests compare whole text renderings, first of the fresh editor
 * and then after directories are added, so a change of layout or wording usually shows in both the
 * tables and the drawings.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "VynDlgControl.h"
#include "VynDlgRender.h"
#include "VynMsgCatalog.h"
#include "VynSystem.h"
#include "common/ExportedIdentity.h"
#include "common/NamedRows.h"
#include "support/DirectoryConcatenationFixture.h"

namespace {

using NamedRows::PrintTo;

using LayoutTest = DirectoryConcatenationTest;

// Golden texts are written from the line after the opening quote.
std::string golden(const char* text) { return text[0] == '\n' ? text + 1 : text; }

// A path need not start at the top: "ButtonsFrame/AddButton" leaves out "global". `parent` is the
// parent's own name, not a path, and "directories" is the name of the editor itself.
struct WidgetRow {
    const char* name; // path below the editor
    const char* className;
    const char* parent;
    std::uint64_t style;
};

const WidgetRow widgetRows[] = {
    {"buttonBar", "VynDlgControl", "directories", 0},
    {"buttonBar/ok", "VynDlgPushButton", "buttonBar", 0},
    {"buttonBar/cancel", "VynDlgPushButton", "buttonBar", 0},
    {"global", "VynDlgFrame", "directories", 0xc0001},
    {"global/PathLabel", "VynDlgLabel", "global", 0},
    {"global/ButtonsFrame", "VynDlgFrame", "global", 0xc0000},
    {"ButtonsFrame/AddButton", "VynDlgCheckButton", "ButtonsFrame", 0},
    {"ButtonsFrame/UpButton", "VynDlgPushButton", "ButtonsFrame", 0},
    {"ButtonsFrame/DownButton", "VynDlgPushButton", "ButtonsFrame", 0},
    {"ButtonsFrame/DeleteButton", "VynDlgPushButton", "ButtonsFrame", 0},
    {"global/PathList", "VynDlgSelectorList", "global", 0},
};

std::vector<std::string> childNames(VynDialog* widget) {
    std::vector<std::string> names;
    for (VynDialog* child : widget->GetChildren())
        names.push_back(child->GetName().Std());
    return names;
}

// The rows check each widget alone; the lists of children after them are compared whole, so an
// extra, missing or reordered widget fails even when every row still matches. A widget added to
// the editor therefore needs a row and a place in its parent's list.
TEST_F(LayoutTest, TheWidgetTreeInOrderOfCreation) {
    for (const WidgetRow& row : widgetRows) {
        SCOPED_TRACE(row.name);
        VynDialog* widget = VynDlgFindWidget(editor, row.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->IsA(), row.className);
        EXPECT_EQ(widget->GetParentWidget()->GetName().Std(), row.parent);
        EXPECT_EQ(widget->GetStyle(), row.style);
    }
    using Names = std::vector<std::string>;
    EXPECT_EQ(childNames(editor), (Names{"buttonBar", "global"})); // the toolkit's OK and Cancel first
    EXPECT_EQ(childNames(VynDlgFindWidget(editor, "global")),
              (Names{"PathLabel", "ButtonsFrame", "PathList"}));
    EXPECT_EQ(childNames(VynDlgFindWidget(editor, "ButtonsFrame")),
              (Names{"AddButton", "UpButton", "DownButton", "DeleteButton"}));
}

TEST_F(LayoutTest, TheDialogIsShownWithItsOwnStyleAndOKUnusable) {
    VynDlgDirectoryConcatenation other(host, "other", 0x7); // the caller's style is ignored
    for (VynDlgDirectoryConcatenation* dialog : {editor, &other}) {
        EXPECT_EQ(dialog->GetStyle(), 0x200u);
        EXPECT_EQ(dialog->GetVisibility(), VynDlgShow);
        EXPECT_NE(dialog->GetWindowHandle(), nullptr);
        EXPECT_EQ(dialog->GetOKSensitivity(), VynDlgDisable);
        // Stops the test before the next lines use the button; the two dialogs run through the
        // same checks, so one made with style 0x7 must not differ from the fixture's.
        ASSERT_NE(dialog->GetOKButton(), nullptr);
        EXPECT_EQ(dialog->GetOKButton()->IsUsable(), 0);
        EXPECT_EQ(dialog->GetCancelButton()->IsUsable(), 1);
        EXPECT_EQ(dialog->GetDefaultButton(), dialog->GetOKButton());
        EXPECT_EQ(dialog->GetAttached4Sides(), std::vector<VynDialog*>{VynDlgFindWidget(dialog, "global")});
    }
}

// The label is in row 0 and the list and buttons share row 1, in columns 0 and 1. Only row 1 and
// column 0 may grow, and the one cell where they meet holds PathList, so the label and the buttons
// keep their size when the window is enlarged.
TEST_F(LayoutTest, GridPlacesTheListInTheCellThatGrows) {
    const struct {
        const char* name;
        VynDlgGridConstraints grid;
    } cells[] = {
        {"global/PathLabel", {0, 0, 1, 1, 2}},
        {"global/PathList", {1, 0, 1, 1, 30}},
        {"global/ButtonsFrame", {1, 1, 1, 1, 2}},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.name);
        const VynDlgGridConstraints& grid = VynDlgFindWidget(editor, cell.name)->GetGridConstraints();
        EXPECT_EQ(grid.row, cell.grid.row);
        EXPECT_EQ(grid.column, cell.grid.column);
        EXPECT_EQ(grid.columnSpan, cell.grid.columnSpan);
        EXPECT_EQ(grid.rowSpan, cell.grid.rowSpan);
        EXPECT_EQ(grid.justification, cell.grid.justification);
    }
    VynDialog* global = VynDlgFindWidget(editor, "global");
    EXPECT_TRUE(global->IsGridRowResizable(1));
    EXPECT_FALSE(global->IsGridRowResizable(0));
    EXPECT_TRUE(global->IsGridColumnResizable(0));
    EXPECT_FALSE(global->IsGridColumnResizable(1));
    VynDialog* buttons = VynDlgFindWidget(editor, "ButtonsFrame");
    EXPECT_EQ(buttons->GetDefaultOrientation(), 0);
    // The buttons have no cell of their own; the renderings below show them one under the other in
    // the frame.
    for (VynDialog* button : buttons->GetChildren())
        EXPECT_FALSE(button->GetGridConstraints().IsSet()) << button->GetName().Std();
}

struct ButtonTextRow {
    const char* name;
    const char* icon;
    const char* shortHelp;
    const char* longHelp;
};

// The short help is also what the renderings below draw as a button's text, so changing one of
// these strings changes the golden texts and possibly their width.
TEST_F(LayoutTest, ButtonsAndLabelTakeTheirTextsFromTheDialogCatalog) {
    const ButtonTextRow rows[] = {
        {"AddButton", "VynDlgAddDir", "Add a directory",
         "Choose a folder and add it at the end of the list."},
        {"UpButton", "VynDlgMoveUp", "Move up", "Move the selected directory one place up."},
        {"DownButton", "VynDlgMoveDown", "Move down", "Move the selected directory one place down."},
        {"DeleteButton", "VynDlgDelete", "Remove the directory",
         "Remove the selected directory from the list."},
    };
    for (const ButtonTextRow& row : rows) {
        SCOPED_TRACE(row.name);
        VynDialog* button = VynDlgFindWidget(editor, row.name);
        EXPECT_STREQ(static_cast<const char*>(button->GetIconName()), row.icon);
        EXPECT_STREQ(button->GetShortHelp().ConvertToChar(), row.shortHelp);
        EXPECT_STREQ(button->GetLongHelp().ConvertToChar(), row.longHelp);
    }
    EXPECT_STREQ(VynDlgFindWidget(editor, "PathLabel")->GetTitle().ConvertToChar(), "Directories:");
}

// The keys start with VynDlgStdFileConcatenation, not with the name of the class. The override
// works key by key: UpButton gets its long help from this file, while its short help, which the
// file does not give, stays "Move up".
TEST_F(LayoutTest, AnApplicationCatalogNamedDialogOverridesTheTexts) {
    folder.WriteFile("Dialog.VynNls", "VynDlgStdFileConcatenation.PathLabel.Title = \"Search folders:\";\n"
                                      "VynDlgStdFileConcatenation.UpButton.LongHelp = \"Earlier\";\n");
    // The fixture's editor was built before this file existed, so what was cached then has to be
    // dropped; `other` is made afterwards to take its texts from the new file.
    VynMsgCatalog::ClearCache();
    VynDlgDirectoryConcatenation other(host, "other", 0);
    EXPECT_STREQ(VynDlgFindWidget(&other, "PathLabel")->GetTitle().ConvertToChar(), "Search folders:");
    EXPECT_STREQ(VynDlgFindWidget(&other, "UpButton")->GetLongHelp().ConvertToChar(), "Earlier");
    EXPECT_STREQ(VynDlgFindWidget(&other, "UpButton")->GetShortHelp().ConvertToChar(), "Move up");
}

TEST(DirectoryConcatenationIdentityTest, RegistersOnceUnderItsNameBelowTheToolkitDialog) {
    const VynDlgDirectoryConcatenation dialog(nullptr, "alone", 0);
    ExpectExportedIdentity<VynDlgDirectoryConcatenation, VynDlgDialog>(dialog, "VynDlgDirectoryConcatenation",
                                                                       "0", "VynDlgStdFile");
}

// With its first two blocks refused the dialog has no children, and so no PathList for the path
// calls to work on. Both have to return without touching the missing list.
TEST(DirectoryConcatenationCheckTest, WithoutItsListSettingAPathReportsTheCheckAndDoesNothing) {
    // Reports are kept outside the dialog, so any left from before would upset the count of one
    // below.
    VynSysCheckFailureClearReports();
    // Comes before the failures are set up, so that a block taken for the meta object is not one
    // of the two that fail.
    VynDlgDirectoryConcatenation::MetaObject();
    VynFailNextAllocations(2); // the dialog is on the stack: its button bar and "global" are the first blocks
    VynDlgDirectoryConcatenation dialog(nullptr, "broken", 0);
    // Ends the failures before the checks, which may allocate themselves.
    VynFailNextAllocations(0);
    EXPECT_TRUE(dialog.GetChildren().empty());

    dialog.SetConcatenatedPath("/a:/b");
    VynUnicodeString path("unchanged");
    dialog.GetConcatenatedPath(path);
    // The caller's text is emptied, not left as it was, and the two calls together leave a single
    // report.
    EXPECT_STREQ(path.ConvertToChar(), "");
    ASSERT_EQ(VynSysCheckFailureReports().size(), 1u);
    const std::string& report = VynSysCheckFailureReports()[0];
    const std::string expected =
        "ExpressionCheck:_PathList Dialog/VynDlgStandard.m/src/VynDlgDirectoryConcatenation:";
    ASSERT_TRUE(report.starts_with(expected)) << report;
    // Only the text up to the last colon is fixed; the number after it just has to be above zero.
    EXPECT_GT(std::stoi(report.substr(expected.size())), 0) << report;
    VynSysCheckFailureClearReports();
}

// --- Renderings ---------------------------------------------------------------

// A fresh editor, then three directories with the middle one selected: the
// insensitive buttons, OK among them until the first change, are drawn in braces.
TEST_F(LayoutTest, ThreeDirectoriesWithTheMiddleOneSelected) {
    // The list is drawn 10 wide inside while empty, and afterwards three more than its longest
    // entry: "/usr/share/parts" has 16 characters and gives 19. The rest of the window shifts to
    // the right with it.
    EXPECT_EQ(VynDlgRender(*editor), golden(R"(
+---------------------------------------+
| Directories:                          |
| +----------+ [ ] Add a directory      |
| |          | {       Move up        } |
| |          | {      Move down       } |
| +----------+ { Remove the directory } |
+---------------------------------------+
|                     { OK } [ Cancel ] |
+---------------------------------------+)"));

    Add(Texts{"/usr/share/parts", "/home/me/parts", "/opt/parts"});
    // Positions count from 0, so this selects "/home/me/parts", which has a neighbour on both
    // sides.
    ASSERT_TRUE(Select(1));
    EXPECT_EQ(VynDlgRender(*editor), golden(R"(
+------------------------------------------------+
| Directories:                                   |
| +-------------------+ [ ] Add a directory      |
| |  /usr/share/parts | [       Move up        ] |
| |> /home/me/parts   | [      Move down       ] |
| |  /opt/parts       | [ Remove the directory ] |
| +-------------------+                          |
+------------------------------------------------+
|                              [ OK ] [ Cancel ] |
+------------------------------------------------+)"));
}

// The rejected directory stays listed and selected, the list takes the room the
// window gains; its tooltip tells of the error and OK is unusable, drawn greyed.
TEST_F(LayoutTest, ARejectedDirectoryAfterAValidOne) {
    // The second name holds a colon, the character that separates directories in a path such as
    // "/a:/b".
    Add(Texts{"/data", "/odd:name"});
    // The contents need 43 columns, so asking for 40 does not narrow the drawing. The 10 lines are
    // one more than the fresh editor takes, and the extra one is the blank row in the list. Move
    // down is drawn usable although the last entry is selected.
    EXPECT_EQ(VynDlgRender(*editor, 40, 10), golden(R"(
+-----------------------------------------+
| Directories:                            |
| +------------+ [ ] Add a directory      |
| |  /data     | [       Move up        ] |
| |> /odd:name | [      Move down       ] |
| |            | [ Remove the directory ] |
| +------------+                          |
+-----------------------------------------+
|                       { OK } [ Cancel ] |
+-----------------------------------------+)"));
    EXPECT_EQ(Tooltip(), "ERROR IN CONCATENATION");
    // The dash in the last place stands for OK, matching the braces around it in the drawing.
    EXPECT_EQ(Usable(), "Add Up Down Delete -");
}

} // namespace
