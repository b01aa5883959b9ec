// Building the login panel: the windows it makes, where its items go, its counts
// and limits, and what it reads back without a modal display.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "common/NamedRows.h"
#include "support/LoginFixture.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST_F(LoginTest, ConstructionShowsAndHidesTheDocumentBeforeMakingTheDialogOnIt) {
    // Taken before the panel is made, so the check below counts the constructor's own display
    // updates: exactly one, from the document shown for a moment and hidden again.
    const int updates = _application.GetDisplayUpdateCount();
    VynBasicAuthenticationPanel panel;
    EXPECT_EQ(_application.GetDisplayUpdateCount(), updates + 1);
    VynDlgDialog* dialog = PanelDialog();
    ASSERT_NE(dialog, nullptr);
    // The cast checks the kind of parent as well: it gives null if the dialog sits on anything but
    // a document.
    auto* document = dynamic_cast<VynDlgDocument*>(dialog->GetParentWidget());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetName(), VynString("VynBasicAuthenticationPanelDocument"));
    EXPECT_EQ(document->GetStyle(), 0u);
    EXPECT_NE(document->GetWindowHandle(), nullptr); // it was shown, hence built
    EXPECT_EQ(document->GetVisibility(), VynDlgHide);
    EXPECT_EQ(dialog->GetStyle(), 0x2000201u);
    EXPECT_EQ(dialog->GetVisibility(), VynDlgHide);
    // Column 0 holds the labels and keeps its width; column 1 holds the editors and takes the
    // extra room.
    EXPECT_FALSE(dialog->IsGridColumnResizable(0));
    EXPECT_TRUE(dialog->IsGridColumnResizable(1));
    EXPECT_NE(dialog->GetOKButton(), nullptr);
    EXPECT_NE(dialog->GetCancelButton(), nullptr);
    EXPECT_STREQ(dialog->GetResourceFilename(0), "l_VynBasicAuthenticationPanel");
    EXPECT_STREQ(dialog->GetResourceFilename(-1), "l_VynBasicAuthenticationPanel");
    // The panel's resource name comes ahead of the inherited ones, so index 1 here matches index 0
    // of the base class.
    EXPECT_STREQ(dialog->GetResourceFilename(1), dialog->VynDialog::GetResourceFilename(0));
    EXPECT_EQ(panel.GetLineCount(), 0);
    EXPECT_EQ(panel.GetCheckButtonLineCount(), 0);
}

// A plain TEST, since the login fixture brings an application with it. Without one, the panel
// accepts the calls that add items but records nothing, and the reading calls leave their
// arguments as they were.
TEST(LoginWithoutApplication, PanelIsAnEmptyShell) {
    ASSERT_EQ(VynApplication::MainApplication(), nullptr);
    const long blocks = VynLiveBlockCount();
    {
        VynBasicAuthenticationPanel panel;
        panel.AddLabelAndEditor("User", "bob", 20, 0);
        panel.AddCheckButton("Remember", checkOn);
        panel.AddLogo("I_Logo");
        panel.AddSeparator();
        panel.SetTitle("Login");
        EXPECT_EQ(panel.GetLineCount(), 0);
        EXPECT_EQ(panel.GetCheckButtonLineCount(), 0);
        // Recognizable starting values: had a call written even an empty result, the checks below
        // would notice.
        VynUnicodeString text = "unset", user = "u", password = "p";
        unsigned long state = 7;
        panel.GetLine(text, 0);
        panel.GetCheckButtonState(state, 0);
        EXPECT_EQ(text, "unset");
        EXPECT_EQ(state, 7u);
        EXPECT_EQ(panel.WaitAuthentication(user, password), 0);
        EXPECT_EQ(user, "u");
        EXPECT_EQ(password, "p");
        const VynBasicAuthenticationPanel copy(panel);
        EXPECT_EQ(copy.GetLineCount(), 0);
    }
    // Compared after the block, when the panel and its copy are both gone.
    EXPECT_EQ(VynLiveBlockCount(), blocks);
}

TEST_F(LoginTest, PanelWithoutMemoryForTheDocumentIsAnEmptyShell) {
    // The one failure hits the first allocation the constructor makes. Setting the count back to 0
    // lets the later calls allocate normally, so the empty result comes from the missing dialog
    // and not from further failures.
    VynFailNextAllocations(1);
    VynBasicAuthenticationPanel panel;
    VynFailNextAllocations(0);
    EXPECT_EQ(PanelDialog(), nullptr);
    panel.AddLabelAndEditor("User", "", 20, 0);
    EXPECT_EQ(panel.GetLineCount(), 0);
}

namespace {

using NamedRows::PrintTo;

// Items added one after the other, and the cells (row, column, column span) that
// the widgets of the dialog got, by widget name in the order they were made.
struct StackCase {
    const char* name;
    std::function<void(VynBasicAuthenticationPanel&)> add;
    // Expected cells, written "row,column,span". The bars have to be listed in sorted order,
    // because the test sorts what it finds before comparing.
    std::vector<std::string> labels, editors, checks, logos, bars, separators;
    // The counts the panel reports, which can be lower than the number of labels: lines without an
    // editor are left out.
    int lines, checkButtons;
};

void userAndPassword(VynBasicAuthenticationPanel& panel) {
    panel.AddLabelAndEditor("User:", "", 20, 0);
    panel.AddLabelAndEditor("Password:", "", 20, 1);
}

// After the name and the function, the braces follow the order of the fields: labels, editors,
// checks, logos, bars, separators, then the two counts.
const StackCase stackCases[] = {
    {"UserAndPassword", userAndPassword, {"0,0,1", "1,0,1"}, {"0,1,1", "1,1,1"}, {}, {}, {}, {}, 2, 0},
    {"LogoFirst",
     [](VynBasicAuthenticationPanel& p) {
         p.AddLogo("I_Logo");
         userAndPassword(p);
     },
     {"1,0,1", "2,0,1"},
     {"1,1,1", "2,1,1"},
     {},
     {"0,0,2"},
     {},
     {},
     2,
     0},
    // A line without an editor is a label across both columns, not counted.
    {"WidthZeroLine",
     [](VynBasicAuthenticationPanel& p) {
         // Widths 0 and -4 both mean no editor, so those labels span two columns. The rows still
         // advance, which puts "Code:" in row 2, but it alone counts as a line.
         p.AddLabelAndEditor("Welcome", "", 0, 0);
         p.AddLabelAndEditor("User:", "", -4, 0);
         p.AddLabelAndEditor("Code:", "", 6, 0);
     },
     {"0,0,2", "1,0,2", "2,0,1"},
     {"2,1,1"},
     {},
     {},
     {},
     {},
     1,
     0},
    // Each separator takes an empty row, the line and an empty row.
    {"TwoSeparators",
     [](VynBasicAuthenticationPanel& p) {
         // The first separator takes rows 0 to 2 and the second rows 3 to 5, so the check button
         // lands in row 6.
         p.AddSeparator();
         p.AddSeparator();
         p.AddCheckButton("Remember me", checkOn);
     },
     {},
     {},
     {"6,0,2"},
     {},
     {"0,0,1", "2,0,1", "3,0,1", "5,0,1"},
     {"1,0,2", "4,0,2"},
     0,
     1},
    {"EverythingInTurn",
     [](VynBasicAuthenticationPanel& p) {
         // User takes row 0, the check button row 1, the separator rows 2 to 4, the logo row 5 and
         // Domain row 6. The one row counter is shared by all kinds of item.
         p.AddLabelAndEditor("User:", "", 20, 0);
         p.AddCheckButton("Remember me", checkOff);
         p.AddSeparator();
         p.AddLogo("I_Logo");
         p.AddLabelAndEditor("Domain:", "", 10, 0);
     },
     {"0,0,1", "6,0,1"},
     {"0,1,1", "6,1,1"},
     {"1,0,2"},
     {"5,0,2"},
     {"2,0,1", "4,0,1"},
     {"3,0,2"},
     2,
     1},
};

class StackTest : public LoginTest, public ::testing::WithParamInterface<StackCase> {};

} // namespace

TEST_P(StackTest, ItemsTakeTheNextRowsInTurn) {
    VynBasicAuthenticationPanel panel;
    GetParam().add(panel);
    VynDlgDialog* dialog = PanelDialog();
    ASSERT_NE(dialog, nullptr);
    // Generic, because the lists hold different widget types; each is read through the common base
    // class. The justification is checked here too, so it covers every widget whose cell is
    // compared.
    auto cells = [&](auto widgets) {
        std::vector<std::string> spelled;
        for (const VynDialog* widget : widgets) {
            spelled.push_back(Cell(widget));
            EXPECT_EQ(widget->GetGridConstraints().justification, 30) << widget->GetName();
        }
        return spelled;
    };
    // Labels and logos are both VynDlgLabel, so the widget name is what tells them apart.
    EXPECT_THAT(cells(All<VynDlgLabel>(dialog, "foo")), ElementsAreArray(GetParam().labels));
    EXPECT_THAT(cells(All<VynDlgEditor>(dialog, "VynDlgPassword")), ElementsAreArray(GetParam().editors));
    EXPECT_THAT(cells(All<VynDlgCheckButton>(dialog, "foobar")), ElementsAreArray(GetParam().checks));
    EXPECT_THAT(cells(All<VynDlgLabel>(dialog, "Logo")), ElementsAreArray(GetParam().logos));
    // The two bars of a separator have different names and are gathered in two passes. Two
    // separators give rows 0, 3, 2, 5, which sorting turns into 0, 2, 3, 5. The sort is by text,
    // which matches row order while rows have one digit.
    std::vector<VynDlgLabel*> bars = All<VynDlgLabel>(dialog, "bar1");
    for (VynDlgLabel* below : All<VynDlgLabel>(dialog, "bar2"))
        bars.push_back(below);
    std::vector<std::string> barCells = cells(bars);
    std::sort(barCells.begin(), barCells.end());
    EXPECT_THAT(barCells, ElementsAreArray(GetParam().bars));
    EXPECT_THAT(cells(All<VynDlgSeparator>(dialog, "VynDlgSeparator")),
                ElementsAreArray(GetParam().separators));
    EXPECT_EQ(panel.GetLineCount(), GetParam().lines);
    EXPECT_EQ(panel.GetCheckButtonLineCount(), GetParam().checkButtons);
}

INSTANTIATE_TEST_SUITE_P(Stacks, StackTest, ::testing::ValuesIn(stackCases), NamedRows::RowName());

TEST_F(LoginTest, FirstLineEditorHasTheFocusAndPasswordLinesTheirStyle) {
    VynBasicAuthenticationPanel panel;
    userAndPassword(panel);
    const auto editors = All<VynDlgEditor>(PanelDialog(), "VynDlgPassword");
    ASSERT_EQ(editors.size(), 2u);
    EXPECT_EQ(editors[0]->HasFocus(), 1);
    EXPECT_EQ(editors[1]->HasFocus(), 0);
    EXPECT_EQ(editors[0]->GetStyle(), 0u);
    // The last argument of AddLabelAndEditor makes the difference: 1 for the password line gives
    // the editor this style, 0 leaves it plain.
    EXPECT_EQ(editors[1]->GetStyle(), 0x40000u);
    EXPECT_EQ(editors[0]->GetVisibleTextWidth(), 20);
    const auto labels = All<VynDlgLabel>(PanelDialog(), "foo");
    EXPECT_EQ(labels[1]->GetTitle(), "Password:");
}

// The editor is the first of the panel but sits in row 1, below the logo, and that is enough for
// it not to get the focus.
TEST_F(LoginTest, LineAfterALogoGetsNoFocus) {
    VynBasicAuthenticationPanel panel;
    panel.AddLogo("I_Logo");
    panel.AddLabelAndEditor("User:", "", 20, 0);
    EXPECT_EQ(All<VynDlgEditor>(PanelDialog(), "VynDlgPassword")[0]->HasFocus(), 0);
    VynDlgLabel* logo = All<VynDlgLabel>(PanelDialog(), "Logo")[0];
    EXPECT_EQ(logo->GetIconName(), VynString("I_Logo"));
    EXPECT_TRUE(logo->GetTitle().IsEmpty());
}

TEST_F(LoginTest, LinesAndCheckButtonsAreReadBackByIndex) {
    VynBasicAuthenticationPanel panel;
    panel.AddLabelAndEditor("User:", "default user", 20, 0);
    panel.AddLabelAndEditor("Note", "not a line", 0, 0);
    panel.AddLabelAndEditor("Domain:", "WORK", 10, 0);
    panel.AddCheckButton("Remember me", checkOn);
    panel.AddCheckButton("Stay signed in", checkOff);
    panel.AddCheckButton("Not a state", 3); // the toolkit keeps the button off

    // One index is tried on both lists. Lines exist at 0 and 1, buttons at 0 to 2; outside those,
    // the panel writes an empty text and the off state, unlike a panel without a dialog, which
    // writes nothing.
    const struct {
        int index;
        const char* text;
        unsigned long state;
    } rows[] = {{-1, "", checkOff}, {0, "default user", checkOn}, {1, "WORK", checkOff}, {2, "", checkOff},
                {3, "", checkOff},  {1000, "", checkOff}};
    for (const auto& row : rows) {
        VynUnicodeString text = "unset";
        unsigned long state = 0;
        panel.GetLine(text, row.index);
        panel.GetCheckButtonState(state, row.index);
        EXPECT_EQ(text, row.text) << row.index;
        EXPECT_EQ(state, row.state) << row.index;
    }
}

// The panel records at most 20 lines and 10 check buttons. Items past that still become widgets of
// the dialog, but get no cell, no content and no place in the counts.
TEST_F(LoginTest, LimitsLeaveFurtherItemsMadeButNotRecordedOrPlaced) {
    VynBasicAuthenticationPanel panel;
    for (int line = 0; line < 21; ++line)
        panel.AddLabelAndEditor("Line", VynUnicodeString().BuildFromNum(line), 5, 0);
    panel.AddLabelAndEditor("Wide", "", 0, 0); // past the limit even without an editor
    for (int button = 0; button < 11; ++button)
        panel.AddCheckButton("Option", checkOn);
    EXPECT_EQ(panel.GetLineCount(), 20);
    EXPECT_EQ(panel.GetCheckButtonLineCount(), 10);

    VynDlgDialog* dialog = PanelDialog();
    const auto labels = All<VynDlgLabel>(dialog, "foo");
    const auto editors = All<VynDlgEditor>(dialog, "VynDlgPassword");
    const auto checks = All<VynDlgCheckButton>(dialog, "foobar");
    // 21 lines and the wide one make 22 labels; the wide one has no editor, hence 21 editors.
    ASSERT_EQ(labels.size(), 22u);
    ASSERT_EQ(editors.size(), 21u);
    ASSERT_EQ(checks.size(), 11u);
    // The twentieth line, index 19, is the last one placed.
    EXPECT_EQ(Cell(labels[19]), "19,0,1");
    // A dash stands for a widget that was given no cell.
    EXPECT_THAT(std::vector<std::string>({Cell(labels[20]), Cell(editors[20]), Cell(labels[21])}),
                ElementsAre("-", "-", "-"));
    EXPECT_TRUE(labels[20]->GetTitle().IsEmpty());
    EXPECT_TRUE(editors[20]->GetText().IsEmpty());
    // The buttons start at row 20, straight after the lines, so the tenth is in row 29. The two
    // items refused before them used up no rows.
    EXPECT_EQ(Cell(checks[9]), "29,0,2");
    EXPECT_EQ(Cell(checks[10]), "-");
    // Added with checkOn, yet off: the state is not applied to a button past the limit.
    EXPECT_EQ(checks[10]->GetState(), VynDlgStateOff);
    VynUnicodeString last;
    panel.GetLine(last, 19);
    // Each line's text is its own number, so this shows that the last recorded index reads back
    // its own editor.
    EXPECT_EQ(last, "19");
}

TEST_F(LoginTest, TitleGoesToThePanelDialog) {
    VynBasicAuthenticationPanel panel;
    panel.SetTitle("Sign in to the server");
    EXPECT_EQ(PanelDialog()->GetTitle(), "Sign in to the server");
}
