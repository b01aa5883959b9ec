/*
 * Checks dialogs in two ways: as the character drawing VynDlgRender makes of them, and as the
 * rectangles VynDlgLayout gives their widgets. The fixture holds one dialog, which a test fills
 * through make, at and makeAt; the rendering tests show it before they draw it. Two of them then
 * act on it through VynUser and draw it again, so that the new state is seen in the same picture.
 * The layout cases are rows of a table, with a builder function, a size and expected rectangles,
 * and run through one parameterized test that never shows the dialog.
 */
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgLayout.h"
#include "VynDlgLists.h"
#include "VynDlgRender.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "common/NamedRows.h"

namespace {

using NamedRows::PrintTo;

constexpr int fill = 30; // justified on all four sides

// Golden texts are written from the line after the opening quote.
std::string golden(const char* text) { return text[0] == '\n' ? text + 1 : text; }

// The title comes before the style here, while the widget constructors take the style third and no
// title. The caller does not delete the result: the parent destroys its children.
template <class Widget, class Parent>
Widget* make(Parent* parent, const char* name, const char* title, std::uint64_t style = 0) {
    auto* widget = new Widget(parent, name, style);
    widget->SetTitle(title);
    return widget;
}

// Gives the widget a single cell and returns it, so that further setters can be chained. Widgets
// that span cells call SetGridConstraints themselves; its third argument counts columns and its
// fourth rows, as the Mode frame with 2, 1 shows.
template <class Widget> Widget* at(Widget* widget, int row, int column, int justification = fill) {
    widget->SetGridConstraints(row, column, 1, 1, justification);
    return widget;
}

template <class Widget, class Parent>
Widget* makeAt(Parent* parent, const char* name, const char* title, int row, int column,
               std::uint64_t style = 0) {
    return at(make<Widget>(parent, name, title, style), row, column);
}

// An application and one dialog the tests fill with widgets.
class RenderTest : public ::testing::Test {
protected:
    RenderTest() { _dialog = new VynDlgDialog(&_application, "sample", 0); }
    ~RenderTest() override {
        // The dialog goes first, then whatever destruction was put off, both while _application
        // still exists: members are destroyed after this body has run.
        delete _dialog;
        VynCommand::RunDelayedDestructions();
    }

    // The path starts below the dialog and joins nested names with slashes, as in "mode/remote".
    template <class Widget> Widget* Find(const char* namePath) {
        return VynDlgFind<Widget>(_dialog, namePath);
    }

    VynInteractiveApplication _application{"RenderTest"};
    VynDlgDialog* _dialog = nullptr;
};

// --- Renderings ----------------------------------------------------------------

TEST_F(RenderTest, SignInDialogShowsWhatTheUserTypedChoseAndChecked) {
    _dialog->SetTitle("Sign in");
    makeAt<VynDlgLabel>(_dialog, "nameLabel", "Name:", 0, 0);
    makeAt<VynDlgEditor>(_dialog, "name", "", 0, 1)->SetVisibleTextWidth(8);
    makeAt<VynDlgLabel>(_dialog, "passwordLabel", "Password:", 1, 0);
    makeAt<VynDlgEditor>(_dialog, "password", "", 1, 1, VynDlgEditorPassword)->SetVisibleTextWidth(8);
    auto* mode = make<VynDlgFrame>(_dialog, "mode", "Mode", 1);
    // Spans the label and editor columns: 15 + 1 + 10 = 26 characters. The 15 comes from "[ ]
    // Remember me", the widest entry of column 0.
    mode->SetGridConstraints(2, 0, 2, 1, fill);
    // On from the start, so that checking Remote later must also clear this one.
    makeAt<VynDlgRadioButton>(mode, "local", "Local", 0, 0)->SetState(VynDlgStateOn, 0);
    makeAt<VynDlgRadioButton>(mode, "remote", "Remote", 0, 1);
    makeAt<VynDlgCheckButton>(_dialog, "remember", "Remember me", 3, 0);
    // Both buttons fill column 2, so OK becomes as wide as "[ Cancel ]" and its title is centred
    // in the 8 characters between the brackets.
    makeAt<VynDlgPushButton>(_dialog, "ok", "OK", 0, 2);
    makeAt<VynDlgPushButton>(_dialog, "cancel", "Cancel", 1, 2);
    _dialog->SetVisibility(VynDlgShow);

    EXPECT_EQ(VynDlgRender(*_dialog), golden(R"(
+- Sign in -----------------------------+
| Name:           [        ] [   OK   ] |
| Password:       [        ] [ Cancel ] |
| +- Mode -----------------+            |
| | (o) Local ( ) Remote   |            |
| +------------------------+            |
| [ ] Remember me                       |
+---------------------------------------+)"));

    // The user actions are asserted, since a drawing made after a failed action would say nothing
    // about the renderer.
    ASSERT_TRUE(VynUser::Type(Find<VynDlgEditor>("name"), "bob"));
    ASSERT_TRUE(VynUser::Type(Find<VynDlgEditor>("password"), "secret"));
    ASSERT_TRUE(VynUser::Check(Find<VynDlgRadioButton>("mode/remote")));
    ASSERT_TRUE(VynUser::Toggle(Find<VynDlgCheckButton>("remember")));
    const std::string rendering = VynDlgRender(*_dialog);
    EXPECT_EQ(rendering, golden(R"(
+- Sign in -----------------------------+
| Name:           [bob     ] [   OK   ] |
| Password:       [******  ] [ Cancel ] |
| +- Mode -----------------+            |
| | ( ) Local (o) Remote   |            |
| +------------------------+            |
| [x] Remember me                       |
+---------------------------------------+)"));
    // Holds apart from the drawing above: whatever the expected picture looks like, the typed
    // password may not appear anywhere in the text.
    EXPECT_EQ(rendering.find("secret"), std::string::npos);
}

TEST_F(RenderTest, TabContainerShowsTheSelectedPageOnly) {
    auto* tabs = makeAt<VynDlgTabContainer>(_dialog, "tabs", "", 0, 0);
    auto* general = make<VynDlgTabPage>(tabs, "general", "General");
    makeAt<VynDlgLabel>(general, "label", "Title:", 0, 0);
    makeAt<VynDlgEditor>(general, "title", "", 0, 1)->SetText("Draft", 0);
    // The editor box takes both columns of the page: 6 for "Title:", 1 between and 12 for the
    // field give 19 characters.
    auto* notes = make<VynDlgEditor>(general, "notes", "", VynDlgEditorMultiLine);
    notes->SetText("first line\nsecond", 0);
    notes->SetGridConstraints(1, 0, 2, 1, fill);
    auto* advanced = make<VynDlgTabPage>(tabs, "advanced", "Advanced");
    makeAt<VynDlgCheckButton>(advanced, "backup", "Keep a backup", 0, 0);
    auto* formats = makeAt<VynDlgSelectorList>(advanced, "formats", "", 1, 0);
    for (const char* format : {"Plain text", "Markdown"})
        formats->SetLine(format, -1, 0);
    // No page has been selected by now, so the first one made is expected in front.
    _dialog->SetVisibility(VynDlgShow);

    EXPECT_EQ(VynDlgRender(*_dialog), golden(R"(
+-------------------------+
|  <General> Advanced     |
| +---------------------+ |
| | Title: [Draft     ] | |
| | +-----------------+ | |
| | |first line       | | |
| | |second           | | |
| | +-----------------+ | |
| +---------------------+ |
+-------------------------+)"));

    // Tabs and lines count from 0, so 1 means Advanced here and Markdown below.
    ASSERT_TRUE(VynUser::SelectTab(tabs, 1));
    ASSERT_TRUE(VynUser::Toggle(Find<VynDlgCheckButton>("advanced/backup")));
    ASSERT_TRUE(VynUser::SelectLine(formats, 1));
    // The outer box keeps its 27 columns although this page needs just 17 inside against 19 for
    // General. The list stays 17 wide because its column is not set to stretch.
    EXPECT_EQ(VynDlgRender(*_dialog), golden(R"(
+-------------------------+
|   General <Advanced>    |
| +---------------------+ |
| | [x] Keep a backup   | |
| | +---------------+   | |
| | |  Plain text   |   | |
| | |> Markdown     |   | |
| | +---------------+   | |
| +---------------------+ |
+-------------------------+)"));
}

TEST_F(RenderTest, InsensitiveWidgetsShowBracesAndButtonsWithoutTitleTheirShortHelpNeverTheIcon) {
    makeAt<VynDlgPushButton>(_dialog, "ok", "OK", 0, 0)->SetSensitivity(VynDlgDisable);
    // With an empty title the short help is drawn instead; the icon name must not show up.
    auto* save = makeAt<VynDlgPushButton>(_dialog, "save", "", 0, 1);
    save->SetIconName("VynSave", "", "", "", 0);
    save->SetShortHelp("Save it");
    auto* bold = makeAt<VynDlgCheckButton>(_dialog, "bold", "Bold", 1, 0);
    bold->SetState(VynDlgStateOn, 0);
    bold->SetSensitivity(VynDlgDisable);
    // Has neither title nor short help, so nothing but the empty box remains.
    makeAt<VynDlgCheckButton>(_dialog, "pin", "", 1, 1)->SetIconName("VynPin", "", "", "", 0);
    auto* name = makeAt<VynDlgEditor>(_dialog, "name", "", 2, 0);
    name->SetText("bob", 0);
    // Asks for 4 characters but shows 7: the editor fills column 0, which "{ } Alone" makes 9
    // wide, and the braces take 2.
    name->SetVisibleTextWidth(4);
    name->SetSensitivity(VynDlgDisable);
    auto* size = makeAt<VynDlgSpinner>(_dialog, "size", "", 2, 1);
    size->SetCurrentValue(5, 0);
    size->SetSensitivity(VynDlgDisable);
    makeAt<VynDlgRadioButton>(_dialog, "alone", "Alone", 3, 0)->SetSensitivity(VynDlgDisable);
    _dialog->SetVisibility(VynDlgShow);

    EXPECT_EQ(VynDlgRender(*_dialog), golden(R"(
+-----------------------+
| {  OK   } [ Save it ] |
| {x} Bold  [ ]         |
| {bob    } {5        } |
| { } Alone             |
+-----------------------+)"));
}

TEST_F(RenderTest, EditorsAndListsWithAVisibleLineCountShowTheirFirstLinesInThatSize) {
    auto* notes = makeAt<VynDlgEditor>(_dialog, "notes", "", 0, 0, VynDlgEditorMultiLine);
    // Three lines against a visible count of two: the last is left out, and so its length does not
    // matter.
    notes->SetText("one\ntwo\nthree and a long line", 0);
    notes->SetVisibleTextWidth(8);
    notes->SetVisibleLineCount(2);
    auto* items = makeAt<VynDlgSelectorList>(_dialog, "items", "", 0, 1);
    for (const char* item : {"red", "green", "blue"})
        items->SetLine(item, -1, 0);
    // The hidden third item leaves a box of 8 characters inside: 2 for the selection mark, 5 for
    // "green" and 1 blank.
    items->SetVisibleLineCount(2);
    _dialog->SetVisibility(VynDlgShow);

    EXPECT_EQ(VynDlgRender(*_dialog), golden(R"(
+-----------------------+
| +--------+ +--------+ |
| |one     | |  red   | |
| |two     | |  green | |
| +--------+ +--------+ |
+-----------------------+)"));
}

TEST_F(RenderTest, TextIsMeasuredAndCutByItsDisplayWidth) {
    auto* names = make<VynDlgFrame>(_dialog, "names", "名前");
    names->SetGridConstraints(0, 0, 1, 1, fill);
    // Two characters of two columns each, so the padding up to the frame has to count 4, not 2
    // characters or 6 bytes.
    makeAt<VynDlgLabel>(names, "city", "東京", 0, 0);
    makeAt<VynDlgLabel>(names, "accent", "Cafe\u0301", 1, 0);
    makeAt<VynDlgCheckButton>(names, "emoji", "😀 ok", 2, 0);
    auto* files = makeAt<VynDlgSelectorList>(_dialog, "files", "", 0, 1);
    files->SetLine("報告書.txt", -1, 0);
    // The two mark columns count too: "a" stands in column 2, and five blanks lead to "b" in
    // column 8.
    files->SetLine("a\tb", -1, 0); // the tab goes on to column 8 of the row
    // Left justification keeps the field at its own 7 columns. Filled, it would grow to the 13 of
    // the frame above, and the 8 columns of text would fit without a cut.
    auto* field = at(make<VynDlgEditor>(_dialog, "field", ""), 1, 0, VynDlgJustifyLeft);
    field->SetText("中文中文", 0);
    // Two characters use 4 of the 5 columns; the one left over is drawn blank, as half a wide
    // character cannot be shown.
    field->SetVisibleTextWidth(5); // the third character is cut by the bracket
    _dialog->SetVisibility(VynDlgShow);

    EXPECT_EQ(VynDlgRender(*_dialog), golden(R"(
+-------------------------------+
| +- 名前 ----+ +-------------+ |
| | 東京      | |  報告書.txt | |
| | Café      | |  a     b    | |
| | [ ] 😀 ok | |             | |
| +-----------+ +-------------+ |
| [中文 ]                       |
+-------------------------------+)"));
}

// --- Layout --------------------------------------------------------------------

struct Placed {
    // A path below the dialog, as Find takes it, such as "row/left".
    const char* name;
    std::optional<VynDlgRect> rect; // none: not placed
};

struct LayoutCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*build)(VynDlgDialog* dialog);
    int width, height; // the size asked for; 0 for the natural one
    std::vector<Placed> expected;
};

// Needs 1 + 1 + 2 = 4 columns in the first row and 10 in the second. The two cases that use it
// differ in which column gets the missing 6.
void spanOverTwoColumns(VynDlgDialog* dialog) {
    makeAt<VynDlgLabel>(dialog, "a", "a", 0, 0);
    makeAt<VynDlgLabel>(dialog, "bb", "bb", 0, 1);
    make<VynDlgLabel>(dialog, "wide", "0123456789")->SetGridConstraints(1, 0, 2, 1, fill);
}

// Natural columns of 1 with 1 between them: 5 inside, 9 with the border and blank on both sides.
void threeColumns(VynDlgDialog* dialog) {
    makeAt<VynDlgLabel>(dialog, "a", "a", 0, 0);
    makeAt<VynDlgLabel>(dialog, "b", "b", 0, 1);
    makeAt<VynDlgLabel>(dialog, "c", "c", 0, 2);
}

// Rectangles are x, y, width and height in character cells. Contents start at 2, 1, after the
// border and one blank; columns have one blank between them, rows none.
const LayoutCase layoutCases[] = {
    {"SpanWidensTheStretchingColumnOfItsSpan",
     [](VynDlgDialog* dialog) {
         // Column 0 takes all 6 missing columns and becomes 7 wide, so "bb" starts at 2 + 7 + 1 =
         // 10. Without a stretching column the next case gives them to "bb", 2 + 6 = 8.
         spanOverTwoColumns(dialog);
         dialog->SetGridColumnResizable(0, 1);
     },
     0,
     0,
     {{"a", VynDlgRect{2, 1, 7, 1}}, {"bb", VynDlgRect{10, 1, 2, 1}}, {"wide", VynDlgRect{2, 2, 10, 1}}}},
    {"SpanOverFixedColumnsWidensTheLastOne",
     spanOverTwoColumns,
     0,
     0,
     {{"a", VynDlgRect{2, 1, 1, 1}}, {"bb", VynDlgRect{4, 1, 8, 1}}, {"wide", VynDlgRect{2, 2, 10, 1}}}},
    {"RoomBeyondTheNaturalSizeGoesToStretchingTracks",
     [](VynDlgDialog* dialog) {
         // 13 columns are 4 more than the natural 9. Columns 0 and 2 get 2 each and become 3 wide,
         // while "b" between them keeps 1.
         threeColumns(dialog);
         dialog->SetGridColumnResizable(0, 1);
         dialog->SetGridColumnResizable(2, 1);
         dialog->SetGridRowResizable(0, 1); // one-line widgets stay one line high
     },
     13,
     6,
     {{"a", VynDlgRect{2, 1, 3, 1}}, {"b", VynDlgRect{6, 1, 1, 1}}, {"c", VynDlgRect{8, 1, 3, 1}}}},
    {"AttachedOnFourSidesFollowsTheWindow",
     [](VynDlgDialog* dialog) {
         auto* notes = make<VynDlgEditor>(dialog, "notes", "", VynDlgEditorMultiLine);
         notes->SetText("two\nlines", 0);
         // The editor gets what the window leaves: 20 - 4 = 16 columns and 8 - 2 = 6 lines.
         dialog->Attach4Sides(notes);
     },
     20,
     8,
     {{"notes", VynDlgRect{2, 1, 16, 6}}}},
    {"OneSidedJustificationKeepsTheNaturalWidth",
     [](VynDlgDialog* dialog) {
         // Makes the column 10 wide, from 2 to 11, so that the three below can show the
         // difference: left at 2, right at 11, filled across all 10.
         makeAt<VynDlgLabel>(dialog, "wide", "wide label", 0, 0);
         at(make<VynDlgLabel>(dialog, "left", "L"), 1, 0, VynDlgJustifyLeft);
         at(make<VynDlgLabel>(dialog, "right", "R"), 2, 0, VynDlgJustifyRight | VynDlgJustifyTop);
         makeAt<VynDlgLabel>(dialog, "filled", "F", 3, 0);
     },
     0,
     0,
     {{"left", VynDlgRect{2, 2, 1, 1}},
      {"right", VynDlgRect{11, 3, 1, 1}},
      {"filled", VynDlgRect{2, 4, 10, 1}}}},
    {"CenteringKeepsTheNaturalSizeInTheMiddleOfTheCell",
     [](VynDlgDialog* dialog) {
         auto* notes = makeAt<VynDlgEditor>(dialog, "notes", "", 0, 0, VynDlgEditorMultiLine);
         // Three lines and a box make row 0 five high, so one-line neighbours centred in it land
         // on y 1 + (5 - 1) / 2 = 3.
         notes->SetText("a\nb\nc", 0);
         at(make<VynDlgLabel>(dialog, "heading", "H"), 0, 1, 66);
         at(make<VynDlgSeparator>(dialog, "rule", ""), 0, 2, 94);
         // Sets column 1 to 10 wide from x 6. The icon, 2 wide, is centred at 6 + (10 - 2) / 2 =
         // 10.
         makeAt<VynDlgLabel>(dialog, "wide", "0123456789", 1, 1);
         at(make<VynDlgLabel>(dialog, "icon", "ic"), 2, 1, 126);
         // Of the 18 columns inside, 3 + 1 + 10 + 1 are taken; the rule's column stretches over
         // the last 3, from x 17.
         dialog->SetGridColumnResizable(2, 1);
     },
     22,
     0,
     {{"notes", VynDlgRect{2, 1, 3, 5}},
      {"heading", VynDlgRect{6, 3, 1, 1}},
      {"rule", VynDlgRect{17, 3, 3, 1}},
      {"icon", VynDlgRect{10, 7, 2, 1}}}},
    {"AttachmentsGiveCellsToChildrenWithoutOne",
     [](VynDlgDialog* dialog) {
         auto* one = make<VynDlgLabel>(dialog, "one", "one");
         auto* two = make<VynDlgLabel>(dialog, "two", "two");
         auto* three = make<VynDlgLabel>(dialog, "three", "three");
         // Puts "three" under "one"; the next call puts "two" beside it. Column 0 is then 5 wide
         // because of "three", and "two" starts at 2 + 5 + 1 = 8.
         dialog->SetVerticalAttachment(one, three, nullptr);
         dialog->SetHorizontalAttachment(one, two, nullptr);
     },
     0,
     0,
     {{"one", VynDlgRect{2, 1, 5, 1}}, {"two", VynDlgRect{8, 1, 3, 1}}, {"three", VynDlgRect{2, 2, 5, 1}}}},
    {"FramesTakeAttachmentsWithLineAndMode",
     [](VynDlgDialog* dialog) {
         // A frame without a title draws no border here, so its first child starts at the frame's
         // own corner.
         auto* row = make<VynDlgFrame>(dialog, "row", "");
         auto* left = make<VynDlgLabel>(row, "left", "left");
         auto* right = make<VynDlgLabel>(row, "right", "right");
         row->SetVerticalAttachment(1, 1, right, nullptr); // one widget: no cell, no clash with left
         row->SetHorizontalAttachment(1, 5, left, right, nullptr);
     },
     0,
     0,
     {{"row/left", VynDlgRect{2, 1, 4, 1}}, {"row/right", VynDlgRect{7, 1, 5, 1}}}},
    {"OtherChildrenFollowInTheDefaultOrientation",
     [](VynDlgDialog* dialog) {
         // Holds row 0; the two children without cells go to the rows below it in the order they
         // were made. The strip needs 1 + 1 + 2 = 4 columns, which widens the whole column to 4.
         makeAt<VynDlgLabel>(dialog, "gridded", "g", 0, 0);
         make<VynDlgLabel>(dialog, "below", "u");
         auto* strip = make<VynDlgFrame>(dialog, "strip", "");
         strip->SetDefaultOrientation(VynDlgOrientationHorizontal);
         make<VynDlgLabel>(strip, "x", "x");
         make<VynDlgLabel>(strip, "yy", "yy");
     },
     0,
     0,
     {{"gridded", VynDlgRect{2, 1, 4, 1}},
      {"below", VynDlgRect{2, 2, 4, 1}},
      {"strip", VynDlgRect{2, 3, 4, 1}},
      {"strip/x", VynDlgRect{2, 3, 1, 1}},
      {"strip/yy", VynDlgRect{4, 3, 2, 1}}}},
    {"WideAndCombiningCharactersTakeTheirDisplayWidth",
     [](VynDlgDialog* dialog) {
         makeAt<VynDlgLabel>(dialog, "cjk", "中文", 0, 0);
         // Two code points but one column: the combining accent adds no width, so the next label
         // starts at 7 + 1 + 1 = 9.
         makeAt<VynDlgLabel>(dialog, "accent", "e\u0301", 0, 1);
         makeAt<VynDlgLabel>(dialog, "after", "x", 0, 2);
     },
     0,
     0,
     {{"cjk", VynDlgRect{2, 1, 4, 1}},
      {"accent", VynDlgRect{7, 1, 1, 1}},
      {"after", VynDlgRect{9, 1, 1, 1}}}},
    {"HiddenWidgetsTakeNoRoom",
     [](VynDlgDialog* dialog) {
         threeColumns(dialog);
         // The column of "b" shrinks to 0, but the blanks on both sides of it stay: "c" moves from
         // 6 to 5, not to 4.
         VynDlgFind<VynDialog>(dialog, "b")->SetVisibility(VynDlgHide);
     },
     0,
     0,
     {{"b", std::nullopt}, {"c", VynDlgRect{5, 1, 1, 1}}}},
    {"CellsOutOfRangeAreRepairedOrDropped",
     [](VynDlgDialog* dialog) {
         // Spans below one count as one, and the cell is kept.
         make<VynDlgLabel>(dialog, "spanless", "s")->SetGridConstraints(0, 0, 0, -3, fill);
         // Loses its cell and is placed below the others like a child that never had one.
         make<VynDlgLabel>(dialog, "far", "far")->SetGridConstraints(1000000, 2000000000, 5, 5, fill);
         // Column 1 plus a span of INT_MAX goes past the largest int. This cell is dropped as
         // well, and the label follows "far".
         make<VynDlgLabel>(dialog, "huge", "huge")->SetGridConstraints(0, 1, INT_MAX, INT_MAX, fill);
     },
     0,
     0,
     {{"spanless", VynDlgRect{2, 1, 4, 1}},
      {"far", VynDlgRect{2, 2, 4, 1}},
      {"huge", VynDlgRect{2, 3, 4, 1}}}},
};

// RenderTest is already a test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LayoutTest : public RenderTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, PlacesEachWidget) {
    GetParam().build(_dialog);
    // A size of 0 asks for the natural one, separately for width and height: the centring case
    // fixes 22 columns and leaves the height open.
    const VynDlgLayout layout(*_dialog, GetParam().width, GetParam().height);
    for (const Placed& placed : GetParam().expected) {
        SCOPED_TRACE(placed.name);
        VynDialog* widget = Find<VynDialog>(placed.name);
        ASSERT_NE(widget, nullptr);
        const VynDlgRect* rect = layout.Find(widget);
        // Fails both when a hidden widget got a place and when a visible one got none. Passing it
        // also means that the optional read below has a value.
        ASSERT_EQ(rect != nullptr, placed.rect.has_value());
        if (rect) {
            EXPECT_EQ(*rect, *placed.rect)
                << rect->x << "," << rect->y << " " << rect->width << "x" << rect->height;
        }
    }
}

// GoogleTest needs the generated names to be unique and free of blanks and punctuation, so a new
// row needs a name of its own in that form.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest, ::testing::ValuesIn(layoutCases), NamedRows::RowName());

} // namespace
