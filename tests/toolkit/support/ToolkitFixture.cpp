/*
 * Builds the sample dialogs the toolkit tests work on, records the notifications their widgets
 * send, and checks after each test that no foundation block is left over. Each sample is kept
 * together with a watch, so the destructor deletes just those that the test has not already
 * destroyed. The recorder walks a widget tree and registers one callback per notification, with a
 * label as client data that the callback writes to the log.
 */
#include "ToolkitFixture.h"

void NotificationRecorder::Listen(VynCommand* sender, VynNotification* notification, const char* label) {
    // The pointer itself travels as client data and Record casts it back, so the label must
    // outlive the callback; the labels used below are literals.
    AddAnalyseNotificationCB(sender, notification, &NotificationRecorder::Record, const_cast<char*>(label));
}

namespace {

// The notifications of one widget with their labels.
std::vector<std::pair<VynNotification*, const char*>> notificationsOf(VynDialog& widget) {
    if (auto* push = dynamic_cast<VynDlgPushButton*>(&widget))
        return {{push->GetPushBActivateNotification(), "activate"},
                {push->GetPushBRepetitiveNotification(), "repeat"}};
    if (auto* check = dynamic_cast<VynDlgCheckButton*>(&widget))
        return {{check->GetChkBModifyNotification(), "modify"}};
    if (auto* radio = dynamic_cast<VynDlgRadioButton*>(&widget))
        return {{radio->GetRadBModifyNotification(), "modify"}};
    if (auto* editor = dynamic_cast<VynDlgEditor*>(&widget))
        return {{editor->GetEditModifyNotification(), "modify"},
                {editor->GetEditModifyExtNotification(), "validate"}};
    if (auto* list = dynamic_cast<VynDlgSelectorList*>(&widget))
        return {{list->GetListSelectNotification(), "select"}};
    if (auto* combo = dynamic_cast<VynDlgCombo*>(&widget))
        return {{combo->GetComboSelectNotification(), "select"}};
    if (auto* spinner = dynamic_cast<VynDlgSpinner*>(&widget))
        return {{spinner->GetSpinnerModifyNotification(), "modify"}};
    if (auto* tabs = dynamic_cast<VynDlgTabContainer*>(&widget))
        return {{tabs->GetTabSelectNotification(), "select"}};
    if (auto* window = dynamic_cast<VynDlgWindow*>(&widget))
        return {{window->GetWindCloseNotification(), "close"}};
    // A widget of none of these classes, such as a frame, gives an empty list; ListenToAll still
    // goes on to its children.
    return {};
}

} // namespace

// Reaches the widgets that exist at the time of the call; those added later are not heard.
void NotificationRecorder::ListenToAll(VynDialog* root) {
    for (auto [notification, label] : notificationsOf(*root))
        Listen(root, notification, label);
    for (VynDialog* child : root->GetChildren())
        ListenToAll(child);
}

void NotificationRecorder::Record(VynCommand* sender, VynNotification*, void* label) {
    // Only the name is logged, not the path, so the two "go" buttons would look the same in the
    // log.
    _log.push_back(std::string(sender->GetName()) + " " + static_cast<const char*>(label));
}

// The application and the recorder are declared before _blocksAtStart, so they exist when the
// count is taken and their blocks are part of it. They also outlive the comparison in the
// destructor.
ToolkitTest::ToolkitTest() : _blocksAtStart(VynLiveBlockCount()) { _sample = MakeSample(); }

ToolkitTest::~ToolkitTest() {
    for (Made& made : _made)
        if (made.watch->IsAlive()) delete made.dialog;
    // The watches go before the blocks are counted, and so do the dialogs whose destruction was
    // put off; otherwise either could show up as a leak.
    _made.clear();
    VynCommand::RunDelayedDestructions();
    EXPECT_EQ(VynLiveBlockCount(), _blocksAtStart) << "foundation blocks left alive";
}

namespace {

void addRadio(VynDialog* frame, const char* name, bool on) {
    auto* radio = new VynDlgRadioButton(frame, name, 0);
    if (on) radio->SetState(VynDlgStateOn, 0);
}

// The saved stream opens with first, second, bold, alone and other in this order, and the state
// tests count on it.
void addButtons(VynDlgDialog* dialog) {
    auto* choices = new VynDlgFrame(dialog, "choices", 0);
    addRadio(choices, "first", true);
    addRadio(choices, "second", false);
    new VynDlgCheckButton(choices, "bold", 0);
    auto* others = new VynDlgFrame(dialog, "others", 0);
    addRadio(others, "alone", true);
    addRadio(others, "other", false);
    new VynDlgPushButton(dialog, "ok", 0);
    new VynDlgPushButton(dialog, "repeat", VynDlgPushButtonRepeat);
}

void addTexts(VynDlgDialog* dialog) {
    new VynDlgLabel(dialog, "caption", 0);
    new VynDlgSeparator(dialog, "rule", 0);
    new VynDlgControl(dialog, "plain", 0);
    new VynDlgEditor(dialog, "text", VynDlgEditorMultiLine);
    new VynDlgEditor(dialog, "secret", VynDlgEditorPassword);
    new VynDlgEditor(dialog, "count", VynDlgEditorIntegerField);
    new VynDlgEditor(dialog, "locked", VynDlgEditorReadOnly);
}

void addChoices(VynDlgDialog* dialog) {
    (new VynDlgSpinner(dialog, "size", 0))->SetRange(0, 10);
    auto* unit = new VynDlgCombo(dialog, "unit", 0);
    // Position -1 appends, so "cm" is entry 0 and "in" is entry 1.
    for (const char* entry : {"cm", "in"})
        unit->SetLine(entry, -1);
    auto* items = new VynDlgSelectorList(dialog, "items", 0);
    for (const char* line : {"red", "green", "blue"})
        items->SetLine(line, -1, 0);
    auto* tabs = new VynDlgTabContainer(dialog, "tabs", 0);
    // Both pages hold a button named "go", so a test must name the page in the path, as in
    // "tabs/two/go".
    for (const char* page : {"one", "two"})
        new VynDlgPushButton(new VynDlgTabPage(tabs, page, 0), "go", 0);
}

} // namespace

VynDlgDialog* ToolkitTest::MakeSample(bool show) {
    auto* dialog = new VynDlgDialog(&_application, "sample", 0);
    addButtons(dialog);
    addTexts(dialog);
    addChoices(dialog);
    // The widgets are all created before the build, and the window is shown only once it is built.
    dialog->Build();
    if (show) dialog->SetVisibility(VynDlgShow);
    _made.push_back({dialog, std::make_unique<VynCommandWatch>(dialog)});
    return dialog;
}
