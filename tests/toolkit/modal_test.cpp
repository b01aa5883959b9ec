/*
 * Runs dialogs, message boxes and file dialogs through their blocking display, with a scripted
 * driver playing the user. DisplayBlocked shows the window, the driver runs the step registered
 * under that window's name, and the window is hidden again before the result comes back. A plain
 * dialog or message box returns the step's own number, while a file dialog and a dialog with
 * built-in OK and Cancel return what the user did. Steps must therefore be registered before the
 * display that needs them. Closing a window only marks it for destruction, so the tests turn the
 * application loop and ask a watch whether it still lives.
 */
#include <cstdint>
#include <gmock/gmock.h>
#include <string>
#include <tuple>

#include "VynDlgFrontEnd.h"
#include "VynDlgRender.h"
#include "common/NamedRows.h"
#include "support/ToolkitFixture.h"

using ::testing::ElementsAre;

// With no driver there is nobody to answer, so a blocking display must not wait: it gives Cancel
// and leaves the window hidden.
TEST_F(ToolkitTest, WithoutDriverModalDisplaysReturnAtOnceAsCancelled) {
    VynDlgDialog* hidden = MakeSample(false);
    EXPECT_EQ(hidden->DisplayBlocked(), VynDlgResultCancel);
    EXPECT_EQ(hidden->GetVisibility(), VynDlgHide);

    VynDlgNotify box(&_application, "box", 0);
    // The message and title given to the display stay readable on the box afterwards, even though
    // nobody saw it.
    EXPECT_EQ(box.DisplayBlocked("Nothing found.", "Find"), VynDlgResultCancel);
    EXPECT_EQ(box.GetMessage(), "Nothing found.");
    EXPECT_EQ(box.GetMessageTitle(), "Find");

    VynDlgFile file(Sample(), "file", 0);
    EXPECT_EQ(file.DisplayBlocked(), VynDlgResultCancel);
}

TEST_F(ToolkitTest, AMessageBoxGivesItsMessageLineByLineWhateverItsBreaks) {
    VynDlgNotify box(&_application, "box", 0);
    box.DisplayBlocked("Cannot find \"fox\"\r\nin the text\nat all\n", "Find");
    // A carriage return with its line feed counts as one break, like a lone line feed. The text
    // holds three breaks and so gives four lines, the last one empty because the text ends in a
    // break.
    EXPECT_THAT(box.GetMessageLines(), ElementsAre(u"Cannot find \"fox\"", u"in the text", u"at all", u""));
    box.DisplayBlocked("", "Find");
    // An empty message still gives one empty line, so the list of lines is not empty here.
    EXPECT_THAT(box.GetMessageLines(), ElementsAre(u""));
}

// What a front end adds to a modal window: a message box's message and OK, OK and
// Cancel where the window has none of its own.
TEST_F(ToolkitTest, FrontEndsAddTheMessageAndTheButtonsAWindowLacks) {
    VynDlgNotify box(&_application, "box", 0);
    // No driver is present, so this returns at once and serves only to give the box its message
    // and title.
    box.DisplayBlocked("Cannot find \"fox\"", "Find");
    // The title is emptied first, so that the title read after ModalOf shows it was filled in
    // again from the message title.
    box.SetTitle("");
    VynDlgRun added = VynDlgRun::ModalOf(box);
    EXPECT_THAT(added.message, ElementsAre(u"Cannot find \"fox\""));
    EXPECT_TRUE(added.okOnly);
    EXPECT_FALSE(added.okCancel);
    EXPECT_EQ(box.GetTitle(), "Find");

    VynDlgDialog plain(&_application, "plain", 0);
    added = VynDlgRun::ModalOf(plain);
    EXPECT_TRUE(added.message.empty());
    // This dialog has no answer buttons of its own, so the front end is told to add both OK and
    // Cancel, and no message.
    EXPECT_TRUE(added.okCancel);

    VynDlgDialog answered(&_application, "answered", VynDlgDialogOKCancel);
    added = VynDlgRun::ModalOf(answered);
    EXPECT_FALSE(added.okCancel || added.okOnly) << "its own OK and Cancel end the display";
}

TEST_F(ToolkitTest, DriverWorksTheShownDialogAndGivesTheResult) {
    VynDlgDialog* dialog = MakeSample(false);
    // Listening starts before the display, so whatever the driver's step sets off is logged in
    // order.
    _recorder.ListenToAll(dialog);
    ScriptedDriver driver;
    driver.Expect("sample", [](VynDlgWindow& window) {
        EXPECT_EQ(window.GetVisibility(), VynDlgShow);
        EXPECT_NE(window.GetWindowHandle(), nullptr); // built before it is shown
        VynUser::Type(VynDlgFind<VynDlgEditor>(&window, "text"), "typed");
        VynUser::Press(VynDlgFind<VynDlgPushButton>(&window, "ok"));
        return VynDlgResultOK;
    });
    // The display is started through the dialog's letter here, and it must show, drive and hide
    // the dialog just as a call on the dialog does.
    EXPECT_EQ(dialog->GetDialogLetter()->DisplayBlocked(), VynDlgResultOK);
    EXPECT_EQ(dialog->GetVisibility(), VynDlgHide);
    // Typing the five characters of "typed" reports a single modify, not one for each character.
    EXPECT_THAT(_recorder.Log(), ElementsAre("text modify", "ok activate"));
}

TEST_F(ToolkitTest, NestedMessageBoxIsDrivenInTurn) {
    VynDlgDialog* dialog = MakeSample(false);
    VynDlgNotify box(&_application, "notFound", 0);
    ScriptedDriver driver;
    // The step for the outer dialog opens the box itself, so the second display starts while the
    // first is still running. Adding 5 to the box's result makes the sum recognisable: it shows
    // that the inner result reached this step and that the outer display passes on the step's
    // number unchanged.
    driver.Expect("sample", [&box](VynDlgWindow&) { return box.DisplayBlocked("Not found", "Find") + 5; });
    driver.Expect("notFound", [](VynDlgWindow& window) {
        auto& shown = dynamic_cast<VynDlgNotify&>(window);
        EXPECT_EQ(shown.GetMessage(), "Not found");
        return VynDlgResultOK;
    });
    EXPECT_EQ(dialog->DisplayBlocked(), VynDlgResultOK + 5);
    EXPECT_EQ(box.GetVisibility(), VynDlgHide);
}

namespace {

using NamedRows::PrintTo;

// One row of the file dialog test: what the user does, then the result, file name and directory
// that must come out of it.
struct ChoiceCase {
    const char* name;
    std::function<void(VynDlgFile&)> choose; // what the user does in the dialog
    long result;
    const char* file;
    const char* directory;
};

// The directory is the file's path up to its last slash, so /home/u/notes.txt gives /home/u, but a
// file at the root keeps the slash itself. Choosing a directory leaves the file name empty, and a
// cancelled display leaves both empty.
const ChoiceCase choiceCases[] = {
    {"File", [](VynDlgFile& d) { VynUser::ChooseFile(&d, "/home/u/notes.txt"); }, VynDlgResultOK,
     "/home/u/notes.txt", "/home/u"},
    {"FileAtTheRoot", [](VynDlgFile& d) { VynUser::ChooseFile(&d, "/notes.txt"); }, VynDlgResultOK,
     "/notes.txt", "/"},
    {"Directory", [](VynDlgFile& d) { VynUser::ChooseDirectory(&d, "/home/u"); }, VynDlgResultOK, "",
     "/home/u"},
    {"Cancelled", [](VynDlgFile&) {}, VynDlgResultCancel, "", ""},
    {"ClosedAfterChoosing",
     [](VynDlgFile& d) {
         // Closing after a choice takes the choice back: the result is Cancel and neither name
         // survives.
         VynUser::ChooseFile(&d, "/home/u/notes.txt");
         VynUser::Close(&d);
     },
     VynDlgResultCancel, "", ""},
};

// ToolkitTest is already a test fixture, so the parameter comes from the interface class;
// TestWithParam would bring in a second test base.
class FileChoiceTest : public ToolkitTest, public ::testing::WithParamInterface<ChoiceCase> {};

} // namespace

TEST_P(FileChoiceTest, DisplayGivesWhatTheUserChose) {
    VynDlgFile file(Sample(), "file", 0);
    ScriptedDriver driver;
    driver.Expect("file", [](VynDlgWindow& window) {
        // The driver hands over a plain window. The cast to a reference throws if it is not a file
        // dialog, which fails the test instead of acting on the wrong class.
        GetParam().choose(dynamic_cast<VynDlgFile&>(window));
        return VynDlgResultOK; // the file dialog's result is the user's choice, not the driver's
    });
    EXPECT_EQ(file.DisplayBlocked(), GetParam().result);
    // Both start as "unset", so an expected empty name proves that the getter wrote it and did not
    // merely leave the string alone.
    VynUnicodeString chosenFile = "unset", chosenDirectory = "unset";
    file.GetFileName(chosenFile);
    file.GetDirectory(chosenDirectory);
    EXPECT_EQ(chosenFile, GetParam().file);
    EXPECT_EQ(chosenDirectory, GetParam().directory);
}

INSTANTIATE_TEST_SUITE_P(Choices, FileChoiceTest, ::testing::ValuesIn(choiceCases), NamedRows::RowName());

TEST_F(ToolkitTest, FileDialogCanOnlyBeChosenInWhileDisplayed) {
    VynDlgFile file(Sample(), "file", 0);
    // A choice made while the dialog is not displayed is refused with 0 and must not be remembered
    // for the getter below.
    EXPECT_EQ(VynUser::ChooseFile(&file, "/a/b"), 0);
    VynUnicodeString chosen = "unset";
    file.GetFileName(chosen);
    EXPECT_TRUE(chosen.IsEmpty());
}

TEST_F(ToolkitTest, FileDialogCopiesItsFilterRows) {
    VynDlgFile file(Sample(), "file", 0);
    {
        // These arrays end with the inner block, before the first row is read back, so the checks
        // below hold only if the dialog keeps its own copies.
        VynUnicodeString descriptions[] = {"Texts", "All files"};
        VynString patterns[] = {"*.txt", "*.*"};
        file.SetFilterStrings(descriptions, patterns, 2);
    }
    ASSERT_EQ(file.GetFilterCount(), 2);
    EXPECT_EQ(file.GetFilterDescription(1), "All files");
    EXPECT_EQ(file.GetFilterPattern(0), VynString("*.txt"));
    // Two rows have the indexes 0 and 1; index 2 is just past the end and gives an empty text.
    EXPECT_TRUE(file.GetFilterDescription(2).IsEmpty());
    // Null arrays clear the two earlier rows, and the count of 4 passed with them is not believed.
    file.SetFilterStrings(nullptr, nullptr, 4);
    EXPECT_EQ(file.GetFilterCount(), 0);
}

TEST_F(ToolkitTest, ClosedDialogIsDestroyedAtTheNextLoopTurn) {
    VynDlgDialog* dialog = MakeSample();
    _recorder.ListenToAll(dialog);
    VynCommandWatch watch(dialog);
    // Counted once the dialog, its listeners and the watch exist, so that a lower count after the
    // loop turn comes from the destruction.
    const long blocks = VynLiveBlockCount();

    ASSERT_EQ(VynUser::Close(dialog), 1);
    EXPECT_THAT(_recorder.Log(), ElementsAre("sample close"));
    EXPECT_EQ(dialog->IsClosed(), 1);
    EXPECT_EQ(dialog->GetVisibility(), VynDlgHide);
    // Closing hides the dialog and marks it closed, but the object stays valid until the loop
    // turns, so code still running inside the close can use it.
    EXPECT_TRUE(watch.IsAlive());

    _application.RunLoopStep();
    EXPECT_FALSE(watch.IsAlive());
    EXPECT_LT(VynLiveBlockCount(), blocks); // its widgets went with it
}

TEST_F(ToolkitTest, ClosingInsideTheModalDisplayEndsIt) {
    auto* child = new VynDlgDialog(Sample(), "child", 0); // owned by the sample until it closes
    VynCommandWatch watch(child);
    ScriptedDriver driver;
    driver.Expect("child", [](VynDlgWindow& window) {
        VynUser::Close(&window);
        return VynDlgResultCancel;
    });
    EXPECT_EQ(child->DisplayBlocked(), VynDlgResultCancel);
    // The display has returned by now, so this turn may destroy the child. The sample must also
    // let go of it, or it would later delete it a second time.
    _application.RunLoopStep();
    EXPECT_FALSE(watch.IsAlive());
    EXPECT_EQ(Find<VynDialog>("child"), nullptr);
}

// A front end turns the application loop while it works a modal window, so a
// window closed there is only destroyed once its display has returned: the caller
// of the display may still use it, and ask for its destruction itself.
TEST_F(ToolkitTest, AWindowClosedInsideItsDisplayOutlivesTheDisplay) {
    auto* outer = new VynDlgDialog(Sample(), "outer", 0);
    // The inner dialog belongs to the outer one, so the outer must still be alive when the inner
    // is destroyed on its own.
    auto* inner = new VynDlgDialog(outer, "inner", 0);
    VynCommandWatch outerWatch(outer), innerWatch(inner);
    ScriptedDriver driver;
    driver.Expect("outer", [&](VynDlgWindow& window) {
        // This step is registered from inside the outer one, just before the inner display that
        // uses it.
        driver.Expect("inner", [&](VynDlgWindow& nested) {
            VynUser::Close(&nested);
            // The turn falls inside the inner display, so the closed dialog must survive it.
            _application.RunLoopStep();
            EXPECT_TRUE(innerWatch.IsAlive());
            return VynDlgResultCancel;
        });
        EXPECT_EQ(inner->DisplayBlocked(), VynDlgResultCancel);
        VynUser::Close(&window);
        // The first turn ends the inner dialog, whose display has returned. The second gives the
        // outer one another chance to go too early, while its own display is still running.
        for (int turn = 0; turn < 2; ++turn)
            _application.RunLoopStep();
        EXPECT_TRUE(outerWatch.IsAlive());
        EXPECT_FALSE(innerWatch.IsAlive()) << "ended at the first turn after its own display";
        return VynDlgResultCancel;
    });
    EXPECT_EQ(outer->DisplayBlocked(), VynDlgResultCancel);
    // The outer dialog was already closed inside its display, so this is a second request for the
    // same window. It must neither destroy it on the spot nor lead to a double deletion at the
    // next turn.
    outer->RequestDelayedDestruction(); // as the caller of a display may
    EXPECT_TRUE(outerWatch.IsAlive());
    _application.RunLoopStep();
    EXPECT_FALSE(outerWatch.IsAlive());
}

TEST_F(ToolkitTest, EveryWindowClassCanBeMadeAndShown) {
    VynDlgDocument document(&_application, "document", 0);
    VynDlgNotify notify(&_application, "notify", 0);
    VynDlgFile file(Sample(), "file", 0);
    // The list type is spelled out because the three addresses have different pointer types, from
    // which a bare braced list could not deduce one.
    for (VynDlgWindow* window : std::initializer_list<VynDlgWindow*>{&document, &notify, &file}) {
        EXPECT_EQ(window->GetVisibility(), VynDlgHide) << window->GetName();
        window->SetVisibility(VynDlgShow);
        EXPECT_EQ(window->IsUsable(), 1) << window->GetName();
    }
    EXPECT_NE(document.GetWindowHandle(), nullptr);
    EXPECT_NE(file.GetFileLetter(), nullptr);
}

namespace {

// A dialog with OK and Cancel, a name field and a notes box.
class AnswerDialogTest : public ToolkitTest {
protected:
    // Tests that use this fixture directly get the full OK and Cancel style; the parameterised
    // fixture below passes its row's style instead.
    explicit AnswerDialogTest(std::uint64_t style = VynDlgDialogOKCancel)
        : _dialog(new VynDlgDialog(&_application, "answer", style)), _watch(_dialog) {
        auto* name = new VynDlgEditor(_dialog, "name", 0);
        name->SetGridConstraints(0, 0, 1, 1, 30);
        auto* notes = new VynDlgEditor(_dialog, "notes", VynDlgEditorMultiLine);
        notes->SetGridConstraints(1, 0, 1, 1, 30);
        _dialog->Build(); // the buttons take the toolkit's texts
    }
    ~AnswerDialogTest() override {
        // A test may have had the dialog destroyed through the loop, so the watch is asked first.
        // This body runs before the members and the application of the base fixture go.
        if (_watch.IsAlive()) delete _dialog;
    }

    VynDlgDialog* _dialog;
    // Declared after the dialog because members are initialised in this order, and the watch is
    // given the dialog's pointer.
    VynCommandWatch _watch;
};

struct AnswerCase {
    const char* name;
    std::function<void(VynDlgDialog&)> act; // what the user does in the dialog
    int result;
};

// Only a press on a usable OK, directly or by Enter in the single-line field, gives OK. Enter in
// the notes answers nothing, so that row ends as Cancel just like the one where the user does
// nothing.
const AnswerCase answerCases[] = {
    {"OK", [](VynDlgDialog& d) { VynUser::Press(d.GetOKButton()); }, VynDlgResultOK},
    {"Cancel", [](VynDlgDialog& d) { VynUser::Press(d.GetCancelButton()); }, VynDlgResultCancel},
    {"EnterInALine", [](VynDlgDialog& d) { VynUser::Validate(VynDlgFind<VynDlgEditor>(&d, "name")); },
     VynDlgResultOK},
    {"EnterInNotesDoesNotAnswer",
     [](VynDlgDialog& d) { VynUser::Validate(VynDlgFind<VynDlgEditor>(&d, "notes")); }, VynDlgResultCancel},
    {"Escape", [](VynDlgDialog& d) { VynUser::Escape(&d); }, VynDlgResultCancel},
    {"CloseBox", [](VynDlgDialog& d) { VynUser::Close(&d); }, VynDlgResultCancel},
    {"OKThenNothingMore",
     [](VynDlgDialog& d) {
         // The first answer hides the dialog while the driver's step is still running, so the
         // later press on Cancel returns 0 and cannot replace the OK.
         VynUser::Press(d.GetOKButton());
         EXPECT_EQ(VynUser::Press(d.GetCancelButton()), 0); // the dialog is no longer shown
     },
     VynDlgResultOK},
    {"NoAnswer", [](VynDlgDialog&) {}, VynDlgResultCancel},
    {"UnusableOKCannotBePressed",
     [](VynDlgDialog& d) {
         d.SetOKSensitivity(VynDlgDisable);
         EXPECT_EQ(VynUser::Press(d.GetOKButton()), 0);
     },
     VynDlgResultCancel},
    {"EnterLeavesAnUnusableOK",
     [](VynDlgDialog& d) {
         d.SetOKSensitivity(VynDlgDisable);
         // Enter stands for the default button, so it must respect that button's sensitivity and
         // not answer OK by another way.
         VynUser::Validate(VynDlgFind<VynDlgEditor>(&d, "name"));
     },
     VynDlgResultCancel},
    {"OKUsableAgain",
     [](VynDlgDialog& d) {
         // Disabling and enabling again must leave no trace: Enter answers OK as if nothing had
         // happened.
         d.SetOKSensitivity(VynDlgDisable);
         d.SetOKSensitivity(VynDlgEnable);
         VynUser::Validate(VynDlgFind<VynDlgEditor>(&d, "name"));
     },
     VynDlgResultOK},
};

struct AnswerStyle {
    const char* name;
    std::uint64_t style;
};

// The modal OK/Cancel style and its buttons bit alone answer alike.
const AnswerStyle answerStyles[] = {{"OKCancel", VynDlgDialogOKCancel},
                                    {"ButtonsBit", VynDlgDialogOKCancelButtons}};

using AnswerRow = std::tuple<AnswerCase, AnswerStyle>;

// The parameter comes first: the dialog is made with the row's style.
class AnswerTest : public ::testing::WithParamInterface<AnswerRow>, public AnswerDialogTest {
protected:
    AnswerTest() : AnswerDialogTest(std::get<1>(GetParam()).style) {}
};

// Joins both names into one such as EnterInALine_ButtonsBit. GoogleTest needs a distinct name for
// each instance, and the case name alone would occur once per style.
std::string answerRowName(const ::testing::TestParamInfo<AnswerRow>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

} // namespace

TEST_P(AnswerTest, DisplayGivesTheButtonTheUserPressed) {
    _recorder.Listen(_dialog->GetCancelButton(), _dialog->GetCancelButton()->GetPushBActivateNotification(),
                     "activate");
    ScriptedDriver driver;
    driver.Expect("answer", [](VynDlgWindow& window) {
        std::get<0>(GetParam()).act(dynamic_cast<VynDlgDialog&>(window));
        return VynDlgResultOK; // the answer is the user's button, not the driver's
    });
    EXPECT_EQ(_dialog->DisplayBlocked(), std::get<0>(GetParam()).result);
    EXPECT_EQ(_dialog->GetVisibility(), VynDlgHide);
    // Closing an ordinary dialog would let this turn destroy it, so the turn is needed before the
    // check that this one is still alive.
    _application.RunLoopStep();
    ASSERT_TRUE(_watch.IsAlive()); // neither the close box nor Escape ends the dialog
    EXPECT_EQ(_dialog->IsClosed(), 0);
}

// Each of the 11 cases runs with both styles, which makes 22 tests.
INSTANTIATE_TEST_SUITE_P(Answers, AnswerTest,
                         ::testing::Combine(::testing::ValuesIn(answerCases),
                                            ::testing::ValuesIn(answerStyles)),
                         answerRowName);

TEST_F(AnswerDialogTest, CloseBoxAndEscapePressCancel) {
    _recorder.ListenToAll(_dialog);
    _dialog->SetVisibility(VynDlgShow);
    ASSERT_EQ(VynUser::Close(_dialog), 1);
    // The close has pressed Cancel, so the dialog is shown again for Escape to meet a visible
    // window.
    _dialog->SetVisibility(VynDlgShow);
    ASSERT_EQ(VynUser::Escape(_dialog), 1);
    // The close box reports the close first and then Cancel, while Escape reports Cancel alone:
    // three entries from two actions.
    EXPECT_THAT(_recorder.Log(), ElementsAre("answer close", "cancel activate", "cancel activate"));
}

TEST_F(AnswerDialogTest, ButtonsComeLastAcrossTheDialogWithOKTheDefault) {
    EXPECT_EQ(_dialog->GetDefaultButton(), _dialog->GetOKButton());
    EXPECT_EQ(VynDlgFind<VynDlgPushButton>(_dialog, "buttonBar/ok"), _dialog->GetOKButton());
    EXPECT_EQ(VynDlgFind<VynDlgPushButton>(_dialog, "buttonBar/cancel"), _dialog->GetCancelButton());
    // A fixed text width settles the picture below: 20 characters, two brackets, a blank on either
    // side and two borders make lines of 26.
    VynDlgFind<VynDlgEditor>(_dialog, "name")->SetVisibleTextWidth(20);
    EXPECT_EQ(VynDlgRender(*_dialog), R"(+------------------------+
| [                    ] |
| +--------------------+ |
| |                    | |
| +--------------------+ |
+------------------------+
|      [ OK ] [ Cancel ] |
+------------------------+)");
}

// An unusable OK is drawn greyed.
TEST_F(AnswerDialogTest, OKFollowsTheOKSensitivity) {
    // The order of the steps matters. The 3 follows a disable and the 0 follows an enable, so each
    // shows that a value that is neither of the two settings leaves the last one in force. The
    // final disable sets up the drawing checked after the loop.
    const struct {
        int set;
        int expected;
    } steps[] = {{VynDlgDisable, VynDlgDisable},
                 {3, VynDlgDisable},
                 {VynDlgEnable, VynDlgEnable},
                 {0, VynDlgEnable},
                 {VynDlgDisable, VynDlgDisable}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.set);
        _dialog->SetOKSensitivity(step.set);
        EXPECT_EQ(_dialog->GetOKSensitivity(), step.expected);
        EXPECT_EQ(_dialog->GetOKButton()->GetSensitivity(), step.expected);
    }
    // Only OK follows this setting; Cancel must stay usable so that the dialog can still be left.
    EXPECT_EQ(_dialog->GetCancelButton()->GetSensitivity(), VynDlgEnable);
    EXPECT_THAT(VynDlgRender(*_dialog), ::testing::HasSubstr("| { OK } [ Cancel ] |"));
}

// The buttons bit gives OK and Cancel to a dialog made with the toolkit's letter.
TEST_F(ToolkitTest, WhichDialogsHaveOKAndCancel) {
    // The buttons depend on the bit and not on the rest of the modal style: the bit alone is
    // enough, and the full style with the bit masked out has none. Asking for a specific letter
    // leaves them out even when the bit is set.
    const struct {
        const char* name;
        std::uint64_t style;
        bool buttons;
    } rows[] = {
        {"Plain", 0, false},
        {"ButtonsBit", VynDlgDialogOKCancelButtons, true},
        {"OKCancel", VynDlgDialogOKCancel, true},
        {"OKCancelWithoutTheBit", VynDlgDialogOKCancel & ~VynDlgDialogOKCancelButtons, false},
        {"OwnLetter", VynDlgDialogOKCancelButtons | VynDlgDialog::RequestSpecificLetter(0), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VynDlgDialog dialog(&_application, row.name, row.style);
        EXPECT_EQ(dialog.GetButtonBar() != nullptr, row.buttons);
        EXPECT_EQ(dialog.GetOKButton() != nullptr, row.buttons);
        EXPECT_EQ(dialog.GetCancelButton() != nullptr, row.buttons);
        dialog.SetOKSensitivity(VynDlgDisable); // kept with or without a button
        EXPECT_EQ(dialog.GetOKSensitivity(), VynDlgDisable);
    }
}
