/*
 * Drives the sample dialog through VynUser as a person would, and checks the results, the
 * notifications and the state left in the widgets. Two tables of actions share a fixture that
 * listens to the whole dialog before the action runs: a taken action returns 1 and logs exactly
 * its notifications, a refused one returns 0 and logs nothing. The remaining tests work on the
 * fixture directly, covering edits, radio groups, dialogs destroyed in mid-action, lookup by path,
 * list selections and layout data.
 */
#include <gmock/gmock.h>

#include "common/NamedRows.h"
#include "support/ToolkitFixture.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using NamedRows::PrintTo;

// One user action on the sample dialog and exactly what the callbacks saw.
struct ActionCase {
    const char* name;
    // Gets the dialog as an argument because the tables are built before any fixture exists; the
    // widgets are looked up when the action runs. The result is 1 when the action was taken and 0
    // when it was refused.
    std::function<int(VynDialog*)> act;
    // Order and number both count. An empty list in the first table means an action that is taken
    // but sends nothing, such as selecting text.
    std::vector<std::string> notifications;
};

// Each text is the sender's name followed by the label, so "repeat repeat" is the button "repeat"
// sending its repeat notification. Holding it for 3 sends that three times and no "activate".
const ActionCase actionCases[] = {
    {"Press",
     [](VynDialog* s) { return VynUser::Press(VynDlgFind<VynDlgPushButton>(s, "ok")); },
     {"ok activate"}},
    {"HoldRepeats",
     [](VynDialog* s) { return VynUser::Hold(VynDlgFind<VynDlgPushButton>(s, "repeat"), 3); },
     {"repeat repeat", "repeat repeat", "repeat repeat"}},
    {"Type",
     [](VynDialog* s) { return VynUser::Type(VynDlgFind<VynDlgEditor>(s, "text"), "hi"); },
     {"text modify"}},
    {"Edit",
     [](VynDialog* s) { return VynUser::Edit(VynDlgFind<VynDlgEditor>(s, "text"), 0, 0, "hi"); },
     {"text modify"}},
    {"Validate",
     [](VynDialog* s) { return VynUser::Validate(VynDlgFind<VynDlgEditor>(s, "text")); },
     {"text validate"}},
    // Enter in a single-line editor also presses the window's default button.
    {"ValidateSingleLine",
     [](VynDialog* s) {
         dynamic_cast<VynDlgWindow*>(s)->SetDefaultButton(VynDlgFind<VynDlgPushButton>(s, "ok"));
         return VynUser::Validate(VynDlgFind<VynDlgEditor>(s, "count"));
     },
     {"count validate", "ok activate"}},
    {"ValidateMultiLine",
     [](VynDialog* s) {
         // The default button is set here too, so that the editor's multi-line style alone
         // accounts for the silence of "ok".
         dynamic_cast<VynDlgWindow*>(s)->SetDefaultButton(VynDlgFind<VynDlgPushButton>(s, "ok"));
         return VynUser::Validate(VynDlgFind<VynDlgEditor>(s, "text"));
     },
     {"text validate"}},
    {"SelectText",
     [](VynDialog* s) { return VynUser::Select(VynDlgFind<VynDlgEditor>(s, "locked"), 0, 0); },
     {}},
    // The radio turned on speaks first, then the one it turned off.
    {"CheckRadio",
     [](VynDialog* s) { return VynUser::Check(VynDlgFind<VynDlgRadioButton>(s, "choices/second")); },
     {"second modify", "first modify"}},
    {"ToggleCheck",
     [](VynDialog* s) { return VynUser::Toggle(VynDlgFind<VynDlgCheckButton>(s, "bold")); },
     {"bold modify"}},
    {"SelectTab",
     [](VynDialog* s) { return VynUser::SelectTab(VynDlgFind<VynDlgTabContainer>(s, "tabs"), 1); },
     {"tabs select"}},
    {"SelectLine",
     [](VynDialog* s) { return VynUser::SelectLine(VynDlgFind<VynDlgSelectorList>(s, "items"), 2); },
     {"items select"}},
    {"SelectEntry",
     [](VynDialog* s) { return VynUser::SelectEntry(VynDlgFind<VynDlgCombo>(s, "unit"), 1); },
     {"unit select"}},
    {"SetValue",
     [](VynDialog* s) { return VynUser::SetValue(VynDlgFind<VynDlgSpinner>(s, "size"), 4); },
     {"size modify"}},
    {"Close", [](VynDialog* s) { return VynUser::Close(dynamic_cast<VynDlgWindow*>(s)); }, {"sample close"}},
};

// Actions that a person cannot take: nothing changes, nothing is sent.
const ActionCase refusedCases[] = {
    {"NullWidget", [](VynDialog*) { return VynUser::Press(nullptr); }, {}},
    {"HoldWithoutRepeatStyle",
     [](VynDialog* s) { return VynUser::Hold(VynDlgFind<VynDlgPushButton>(s, "ok"), 3); },
     {}},
    {"TypeReadOnly",
     [](VynDialog* s) { return VynUser::Type(VynDlgFind<VynDlgEditor>(s, "locked"), "x"); },
     {}},
    {"EditReadOnly",
     [](VynDialog* s) { return VynUser::Edit(VynDlgFind<VynDlgEditor>(s, "locked"), 0, 0, "x"); },
     {}},
    {"HiddenWidget",
     [](VynDialog* s) {
         // The widget is hidden inside the action, when the recorder is already listening, so the
         // empty log also shows that hiding sends nothing.
         VynDlgFind<VynDlgPushButton>(s, "ok")->SetVisibility(VynDlgHide);
         return VynUser::Press(VynDlgFind<VynDlgPushButton>(s, "ok"));
     },
     {}},
    {"InsensitiveAncestor",
     [](VynDialog* s) {
         // The check button itself stays enabled; a disabled frame above it is enough for a
         // refusal.
         VynDlgFind<VynDlgFrame>(s, "choices")->SetSensitivity(VynDlgDisable);
         return VynUser::Toggle(VynDlgFind<VynDlgCheckButton>(s, "choices/bold"));
     },
     {}},
    {"UnselectedTabPage",
     [](VynDialog* s) { return VynUser::Press(VynDlgFind<VynDlgPushButton>(s, "tabs/two/go")); },
     {}},
    {"InsensitiveTabPage",
     [](VynDialog* s) {
         VynDlgFind<VynDlgTabPage>(s, "tabs/two")->SetSensitivity(VynDlgDisable);
         return VynUser::SelectTab(VynDlgFind<VynDlgTabContainer>(s, "tabs"), 1);
     },
     {}},
    {"MissingTabPage",
     [](VynDialog* s) { return VynUser::SelectTab(VynDlgFind<VynDlgTabContainer>(s, "tabs"), 2); },
     {}},
    {"MissingLine",
     [](VynDialog* s) { return VynUser::SelectLine(VynDlgFind<VynDlgSelectorList>(s, "items"), 3); },
     {}},
    {"MissingEntry",
     [](VynDialog* s) { return VynUser::SelectEntry(VynDlgFind<VynDlgCombo>(s, "unit"), -1); },
     {}},
    {"EscapeWithoutCancelButton",
     [](VynDialog* s) { return VynUser::Escape(dynamic_cast<VynDlgWindow*>(s)); },
     {}},
    {"HiddenWindow",
     [](VynDialog* s) {
         s->SetVisibility(VynDlgHide);
         return VynUser::Close(dynamic_cast<VynDlgWindow*>(s));
     },
     {}},
};

class UserActionTest : public ToolkitTest, public ::testing::WithParamInterface<ActionCase> {
protected:
    // The base constructor has already built and shown the sample, so there are widgets to listen
    // to and the log starts with the action itself.
    UserActionTest() { _recorder.ListenToAll(Sample()); }
};

} // namespace

// A TEST_P body runs for every row given to its suite, so each table needs a suite of its own to
// have its own expectations.
class TakenActionTest : public UserActionTest {};
class RefusedActionTest : public UserActionTest {};

TEST_P(TakenActionTest, SendsExactlyItsNotifications) {
    EXPECT_EQ(GetParam().act(Sample()), 1);
    EXPECT_THAT(_recorder.Log(), ElementsAreArray(GetParam().notifications));
}

TEST_P(RefusedActionTest, DoesNothing) {
    EXPECT_EQ(GetParam().act(Sample()), 0);
    EXPECT_THAT(_recorder.Log(), IsEmpty());
}

// The suites differ, so both can use the prefix "Actions". Within a suite googletest needs the
// generated names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Actions, TakenActionTest, ::testing::ValuesIn(actionCases), NamedRows::RowName());
INSTANTIATE_TEST_SUITE_P(Actions, RefusedActionTest, ::testing::ValuesIn(refusedCases), NamedRows::RowName());

TEST_F(ToolkitTest, ActionsChangeTheWidgetsAsTheUserSeesThem) {
    VynUser::Type(Find<VynDlgEditor>("text"), "one\ntwo");
    VynUser::Toggle(Find<VynDlgCheckButton>("bold"));
    VynUser::SelectTab(Find<VynDlgTabContainer>("tabs"), 1);
    VynUser::SelectLine(Find<VynDlgSelectorList>("items"), 2);
    VynUser::SelectEntry(Find<VynDlgCombo>("unit"), 1);
    VynUser::SetValue(Find<VynDlgSpinner>("size"), 40); // above the range

    int start = -1, end = -1;
    Find<VynDlgEditor>("text")->GetSelection(start, end);
    // The typed break is stored as two characters, which makes the text 3 + 2 + 3 = 8 long and
    // puts the caret at 8.
    EXPECT_EQ(Find<VynDlgEditor>("text")->GetText(), "one\r\ntwo");
    EXPECT_EQ(start, 8); // the caret after what was typed
    EXPECT_EQ(end, 8);
    EXPECT_EQ(Find<VynDlgCheckButton>("bold")->GetState(), VynDlgStateOn);
    EXPECT_EQ(Find<VynDlgTabContainer>("tabs")->GetSelectedPage(), 1);
    // Only the selected page can be worked: "two" was chosen above, so its button answers and the
    // one on page "one" refuses.
    EXPECT_EQ(VynUser::Press(Find<VynDlgPushButton>("tabs/two/go")), 1);
    EXPECT_EQ(VynUser::Press(Find<VynDlgPushButton>("tabs/one/go")), 0);
    int line = -1;
    // The result is the number of selected lines, while the line's position is written to the
    // array.
    EXPECT_EQ(Find<VynDlgSelectorList>("items")->GetSelect(&line, 1), 1);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(Find<VynDlgCombo>("unit")->GetSelect(), 1);
    // A value beyond the range is brought to its nearest end, here 40 to 10, and not refused as a
    // missing line or tab is.
    EXPECT_EQ(Find<VynDlgSpinner>("size")->GetCurrentValue(), 10);
}

// An edit of a range, as typing, deleting or pasting there: the caret after what
// came in (a break grown to "\r\n" included), the revision moved on each change only.
TEST_F(ToolkitTest, EditsReplaceTheirRangeAndMoveTheCaretAfterIt) {
    auto* editor = Find<VynDlgEditor>("text");
    VynUser::Type(editor, "one\ntwo");
    // The rows build on each other: each edits the text the row before it left, starting from
    // "one\r\ntwo". Changing or moving one row therefore changes what the later rows must expect.
    struct Row {
        // The ends may lie outside the text or be reversed. In the third row the text has 7
        // characters, so 9 becomes 7 and the range 7 to 2 is taken as 2 to 7; in the fourth, -5
        // becomes 0.
        int start, end;
        const char* text;
        const char* after;
        // The lower end of the range plus the length of what came in. The first row gives 3 + 2 =
        // 5, since its "\n" grows to two characters.
        int caret;
    } const rows[] = {
        {3, 3, "\n", "one\r\n\r\ntwo", 5},
        {0, 3, "", "\r\n\r\ntwo", 0},
        {9, 2, "!", "\r\n!", 3},
        {-5, 0, "a", "a\r\n!", 1},
    };
    for (const Row& row : rows) {
        const unsigned before = editor->GetRevision();
        EXPECT_EQ(VynUser::Edit(editor, row.start, row.end, row.text), 1);
        EXPECT_EQ(editor->GetText(), row.after);
        int start = -1, end = -1;
        editor->GetSelection(start, end);
        EXPECT_EQ(start, row.caret) << row.after;
        EXPECT_EQ(end, row.caret);
        // Only a change is asked for, not a step of a certain size.
        EXPECT_NE(editor->GetRevision(), before);
    }
    const unsigned edited = editor->GetRevision();
    VynUser::Select(editor, 0, 1);
    EXPECT_EQ(editor->GetRevision(), edited) << "a selection leaves the text as it was";
}

TEST_F(ToolkitTest, RadiosAreExclusiveWithinTheirFrameOnly) {
    auto state = [this](const char* path) { return Find<VynDlgRadioButton>(path)->GetState(); };
    VynUser::Check(Find<VynDlgRadioButton>("choices/second"));
    EXPECT_EQ(state("choices/first"), VynDlgStateOff);
    EXPECT_EQ(state("choices/second"), VynDlgStateOn);
    EXPECT_EQ(state("others/alone"), VynDlgStateOn);

    // The program turning a radio on silently turns its siblings off as well.
    Find<VynDlgRadioButton>("others/other")->SetState(VynDlgStateOn, 0);
    EXPECT_EQ(state("others/alone"), VynDlgStateOff);
    EXPECT_EQ(state("choices/second"), VynDlgStateOn);
    EXPECT_THAT(_recorder.Log(), IsEmpty());
}

// A callback may destroy the dialog whose widget is sending: the toolkit touches
// nothing of it afterwards.
class DestroyingReceiver : public VynCommand {
public:
    DestroyingReceiver(VynDialog* victim) : VynCommand(nullptr, "destroyer"), _victim(victim) {}
    void Destroy(VynCommand*, VynNotification*, void*) { delete _victim; }

private:
    // Dangles once Destroy has run, so a receiver serves for one dialog and one notification only.
    VynDialog* _victim;
};

TEST_F(ToolkitTest, CallbackMayDestroyTheDialogDuringAnAction) {
    VynDlgDialog* dialog = MakeSample();
    DestroyingReceiver destroyer(dialog);
    auto* second = VynDlgFind<VynDlgRadioButton>(dialog, "choices/second");
    // The radio turned on sends before the one it turns off, so the dialog is gone while the
    // action still has "first" to deal with. Check must stop there and still return 1.
    destroyer.AddAnalyseNotificationCB(second, second->GetRadBModifyNotification(),
                                       &DestroyingReceiver::Destroy, nullptr);
    VynCommandWatch watch(dialog);
    EXPECT_EQ(VynUser::Check(second), 1);
    EXPECT_FALSE(watch.IsAlive());

    dialog = MakeSample();
    auto* repeat = VynDlgFind<VynDlgPushButton>(dialog, "repeat");
    DestroyingReceiver again(dialog);
    again.AddAnalyseNotificationCB(repeat, repeat->GetPushBRepetitiveNotification(),
                                   &DestroyingReceiver::Destroy, nullptr);
    // The first repeat destroys the button, so the other four must not be sent. A second one would
    // delete the dialog twice.
    EXPECT_EQ(VynUser::Hold(repeat, 5), 1);
}

TEST_F(ToolkitTest, WidgetsAreFoundByNamePath) {
    EXPECT_EQ(Find<VynDlgPushButton>("tabs/two/go")->GetParentWidget()->GetName(), VynString("two"));
    // A single name also finds a widget deeper down, so the path and the bare name lead to the
    // same radio.
    EXPECT_EQ(Find<VynDlgRadioButton>("others/alone"), Find<VynDlgRadioButton>("alone"));
    EXPECT_EQ(Find<VynDlgPushButton>("tabs/three/go"), nullptr);
    EXPECT_EQ(Find<VynDlgEditor>("ok"), nullptr); // the name exists, the class does not match
    EXPECT_EQ(Find<VynDialog>(""), nullptr);
    // An empty step is not skipped: the path fails although there are "go" buttons below "tabs".
    EXPECT_EQ(Find<VynDialog>("tabs//go"), nullptr);
}

TEST_F(ToolkitTest, ListsKeepTheirSelectionInStepWithTheirLines) {
    auto* items = Find<VynDlgSelectorList>("items");
    VynUnicodeString wanted[] = {"blue", "nothing", "red"};
    // Selects "blue" at 2 and "red" at 0, passes over the unknown text and returns the number of
    // matches.
    EXPECT_EQ(items->SetSelect(wanted, 3, 0), 2);
    // The insertion moves the selected "blue" from 2 to 3.
    items->SetLine("black", 1, 0); // red, black, green, blue
    // Removing "red" takes it out of the selection and moves "blue" back to 2, the one line still
    // selected.
    items->ClearLine(0);           // black, green, blue
    int lines[3] = {};
    ASSERT_EQ(items->GetSelect(lines, 3), 1);
    EXPECT_EQ(lines[0], 2);
    VynUnicodeString none[] = {"nothing"};
    // Without any match the earlier selection is kept, so the count below is still 1.
    EXPECT_EQ(items->SetSelect(none, 1, 0), 0);
    EXPECT_EQ(items->GetSelectCount(), 1);

    auto* unit = Find<VynDlgCombo>("unit");
    unit->SetSelect(1, 0);
    // The selected "in" moves from 1 to 2 along with its entry.
    unit->SetLine("mm", 0); // mm, cm, in
    EXPECT_EQ(unit->GetSelect(), 2);
    // There is no entry 7, so the selection stays where it was.
    unit->SetSelect(7, 0);
    EXPECT_EQ(unit->GetSelect(), 2);
}

TEST_F(ToolkitTest, LayoutDataIsKeptAsGiven) {
    auto* ok = Find<VynDlgPushButton>("ok");
    // The arguments are row, column, column span, row span and justification; the column span
    // comes before the row span.
    ok->SetGridConstraints(2, 1, 3, 2, 5);
    const VynDlgGridConstraints& cell = ok->GetGridConstraints();
    EXPECT_EQ(std::vector<int>({cell.row, cell.column, cell.columnSpan, cell.rowSpan, cell.justification}),
              std::vector<int>({2, 1, 3, 2, 5}));
    EXPECT_FALSE(Find<VynDlgLabel>("caption")->GetGridConstraints().IsSet());

    auto* frame = Find<VynDlgFrame>("choices");
    frame->SetGridRowResizable(1, 1);
    frame->SetGridColumnResizable(0, 1);
    frame->SetGridColumnResizable(2, 1);
    // Column 0 is turned off again, which must leave the flag of column 2 alone.
    frame->SetGridColumnResizable(0, 0);
    EXPECT_EQ(std::vector<int>({frame->IsGridRowResizable(0), frame->IsGridRowResizable(1)}),
              std::vector<int>({0, 1}));
    EXPECT_EQ(std::vector<int>({frame->IsGridColumnResizable(0), frame->IsGridColumnResizable(2)}),
              std::vector<int>({0, 1}));
    frame->SetDefaultOrientation(1);
    EXPECT_EQ(frame->GetDefaultOrientation(), 1);

    auto* dialog = dynamic_cast<VynDlgWindow*>(Sample());
    auto* label = Find<VynDlgLabel>("caption");
    dialog->Attach4Sides(frame);
    // A null widget is passed over and adds no entry to the list checked below.
    dialog->Attach4Sides(nullptr);
    // The nullptr ends the argument list and is not stored. Each call adds one group, with its
    // widgets in the order given.
    dialog->SetHorizontalAttachment(label, ok, nullptr);
    dialog->SetVerticalAttachment(frame, label, ok, nullptr);
    EXPECT_THAT(dialog->GetAttached4Sides(), ElementsAre(frame));
    EXPECT_THAT(dialog->GetHorizontalAttachments(), ElementsAre(ElementsAre(label, ok)));
    EXPECT_THAT(dialog->GetVerticalAttachments(), ElementsAre(ElementsAre(frame, label, ok)));
}
