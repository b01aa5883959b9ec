// The front-end contract: a front end is the modal driver for as long as it lives,
// a modal display reaches its Run or its file dialog with what the toolkit adds,
// and the rules of a run that every front end follows.
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgFile.h"
#include "VynDlgFrontEnd.h"
#include "VynDlgInteraction.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynMsgCatalog.h"
#include "common/ScopedEnvironment.h"
#include "common/ScriptedDriver.h"
#include "common/TemporaryFolder.h"

namespace {

using ::testing::ElementsAre;

// Notes each run and file dialog it is given, and answers with `answer`.
class NotingFrontEnd : public VynDlgFrontEnd {
public:
    int Run(VynDlgWindow& window, const VynDlgRun& how) override {
        // A run is noted as the window's name plus the buttons the toolkit asks the front end to
        // add, so a test can check both in one string.
        runs.push_back(std::string(window.GetName().ConvertToChar()) + (how.okCancel ? " ok+cancel" : "") +
                       (how.okOnly ? " ok" : ""));
        // Keeps the message of the latest run only; file dialogs leave it alone.
        messages = how.message;
        return answer;
    }
    int Columns() override { return 0; }
    std::string Drawing(VynDlgWindow&, const VynDlgRun&) override { return {}; }

    std::vector<std::string> runs;
    std::vector<std::u16string> messages;
    // Given back by runs and file dialogs alike. A test may change it between two displays.
    int answer = VynDlgResultOK;

protected:
    int ChooseFile(VynDlgFile& dialog) override {
        // Goes into the same list as the runs, with "file " in front, so one comparison also
        // checks the order and that a file dialog did not come in through Run.
        runs.push_back("file " + std::string(dialog.GetName().ConvertToChar()));
        return answer;
    }
};

class PressCounter : public VynCommand {
public:
    PressCounter() : VynCommand(nullptr, "presses") {}
    void CountCB(VynCommand*, VynNotification*, void*) { ++count; }
    int count = 0;
};

class FrontEndTest : public ::testing::Test {
protected:
    ~FrontEndTest() override {
        // The host goes while _application still lives, since members are destroyed only after
        // this body. Destructions that were put off are then run, so none is left over for the
        // next test.
        delete _host;
        VynCommand::RunDelayedDestructions();
    }

    template <class Widget>
    Widget* Add(VynDialog* parent, const char* name, int row, const char* title = nullptr,
                std::uint64_t style = 0) {
        auto* widget = new Widget(parent, name, style);
        widget->SetGridConstraints(row, 0, 1, 1, 0);
        // Without a title the widget keeps its own, as the editors here do.
        if (title) widget->SetTitle(title);
        return widget;
    }

    VynDlgDialog* Window(std::uint64_t style = 0) {
        auto* window = new VynDlgDialog(_host, "window", style);
        // Shown at once, because a hidden window counts as one whose run has ended.
        window->SetVisibility(VynDlgShow);
        return window;
    }

    VynInteractiveApplication _application{"FrontEndTest"};
    // Declared after _application, whose address it takes: members are initialised in the order
    // they are declared.
    VynDlgDialog* _host = new VynDlgDialog(&_application, "host", 0);
};

TEST_F(FrontEndTest, IsTheModalDriverWhileItLivesAndGivesTheOneBeforeBack) {
    // Becomes the modal driver when it is made, so there is an earlier one to give back when the
    // front end goes.
    ScriptedDriver before;
    VynDlgDialog* window = Window();
    {
        NotingFrontEnd frontEnd;
        EXPECT_EQ(VynGetModalDriver(), &frontEnd);
        EXPECT_EQ(window->DisplayBlocked(), VynDlgResultOK);
        VynDlgFile file(_host, "open", 0);
        frontEnd.answer = VynDlgResultCancel;
        EXPECT_EQ(file.DisplayBlocked(), VynDlgResultCancel);
        // Tell is static and reaches whichever front end is current. It runs a window named
        // "notify" with an OK only and splits the message at its break. The answer is still Cancel
        // here and makes no difference.
        VynDlgFrontEnd::Tell(u"Find", u"Not found\nat all");
        EXPECT_THAT(frontEnd.runs, ElementsAre("window ok+cancel", "file open", "notify ok"));
        EXPECT_THAT(frontEnd.messages, ElementsAre(u"Not found", u"at all"));
    }
    EXPECT_EQ(VynGetModalDriver(), &before);
    // Proves that the earlier driver does answer again, not merely that its pointer is back.
    before.Expect("window", [](VynDlgWindow&) { return VynDlgResultOK; });
    EXPECT_EQ(window->DisplayBlocked(), VynDlgResultOK);
}

struct FirstFocusRow {
    const char* name;
    bool asked;        // the check asks for the focus
    bool readOnlyOnly; // the only editor is read-only
    const char* focus;
};

TEST_F(FrontEndTest, TheFocusStartsWhereAskedElseInAFieldElseOnTheCheckedRadio) {
    // The rows go down the order of precedence. A focus asked for beats an editable field, a field
    // beats the checked radio, and a read-only editor is passed over, which leaves the radio.
    const FirstFocusRow rows[] = {
        {"asked", true, false, "check"}, {"field", false, false, "field"}, {"radio", false, true, "second"}};
    for (const FirstFocusRow& row : rows) {
        SCOPED_TRACE(row.name);
        VynDlgDialog* window = Window();
        auto* check = Add<VynDlgCheckButton>(window, "check", 0, "Bold");
        auto* radios = Add<VynDlgFrame>(window, "radios", 1);
        Add<VynDlgRadioButton>(radios, "first", 0, "One");
        // The second radio is checked, not the first, so taking simply the first one of the group
        // would fail.
        VynUser::Check(Add<VynDlgRadioButton>(radios, "second", 1, "Two"));
        Add<VynDlgEditor>(window, "field", 2, nullptr,
                          row.readOnlyOnly ? std::uint64_t{VynDlgEditorReadOnly} : 0);
        if (row.asked) check->SetFocusOn();
        const VynDlgLayout layout(*window);
        VynDialog* first = VynDlgFirstFocus(*window, layout);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetName(), row.focus);
        // Each row gets a window of its own, so a focus asked for in one cannot carry over to the
        // next.
        delete window;
    }
}

TEST_F(FrontEndTest, CancellingPressesTheWindowsCancelElseClosesIt) {
    // This style brings a Cancel button, which hides the window when pressed but does not close
    // it. The plain window below has none and is closed instead. Either way the run counts as
    // ended.
    VynDlgDialog* answered = Window(VynDlgDialogOKCancel);
    VynDlgCancel(*answered);
    EXPECT_TRUE(VynDlgRunEnded(*answered)) << "its Cancel hid it";
    EXPECT_FALSE(answered->IsClosed());

    VynDlgDialog* plain = Window();
    EXPECT_FALSE(VynDlgRunEnded(*plain));
    VynDlgCancel(*plain);
    EXPECT_TRUE(plain->IsClosed());
    EXPECT_TRUE(VynDlgRunEnded(*plain));
}

TEST_F(FrontEndTest, OKEndsTheRunOnlyWhenSensitiveAndAsOnOKSays) {
    VynDlgDialog* window = Window();
    VynDlgRun how;
    EXPECT_EQ(VynDlgAccept(*window, how), VynDlgResultOK);
    // With no onOK the result is OK. A result of -1 from onOK keeps the run going, shown as
    // nullopt, and another value such as 7 becomes the result of the run.
    how.onOK = [] { return -1; };
    EXPECT_EQ(VynDlgAccept(*window, how), std::nullopt) << "the run goes on";
    how.onOK = [] { return 7; };
    EXPECT_EQ(VynDlgAccept(*window, how), 7);
    // onOK would still return 7, so the nullopt shows that the insensitive OK blocks it.
    window->SetOKSensitivity(VynDlgDisable);
    EXPECT_EQ(VynDlgAccept(*window, how), std::nullopt);
}

TEST_F(FrontEndTest, AltAndALetterPressesTogglesOrChecksAndOnlyFocusesAField) {
    VynDlgDialog* window = Window();
    auto* label = Add<VynDlgLabel>(window, "label", 0, "Name:");
    label->SetGridConstraints(0, 0, 1, 1, 0);
    auto* field = Add<VynDlgEditor>(window, "field", 0);
    // Moved to column 1, beside its label: a field has no title of its own and takes its letter,
    // n, from "Name:".
    field->SetGridConstraints(0, 1, 1, 1, 0);
    auto* check = Add<VynDlgCheckButton>(window, "check", 1, "Bold");
    auto* button = Add<VynDlgPushButton>(window, "button", 2, "Apply");
    PressCounter presses;
    presses.AddAnalyseNotificationCB(button, button->GetPushBActivateNotification(), &PressCounter::CountCB,
                                     nullptr);
    const VynDlgLayout layout(*window);
    EXPECT_EQ(VynDlgWidgetOfLetter(*window, layout, u'n'), field);
    VynDlgActOnLetter(*field);
    // The letter must not end up in the field as typed text.
    EXPECT_EQ(field->GetText(), "");
    ASSERT_EQ(VynDlgWidgetOfLetter(*window, layout, u'b'), check);
    VynDlgActOnLetter(*check);
    EXPECT_EQ(check->GetState(), VynDlgStateOn);
    ASSERT_EQ(VynDlgWidgetOfLetter(*window, layout, u'a'), button);
    VynDlgActOnLetter(*button);
    EXPECT_EQ(presses.count, 1);
    // The layout made earlier is used again, so sensitivity has to be looked up when the letter is
    // pressed.
    button->SetSensitivity(VynDlgDisable);
    EXPECT_EQ(VynDlgWidgetOfLetter(*window, layout, u'a'), nullptr) << "an insensitive widget does nothing";
    EXPECT_EQ(VynDlgWidgetOfLetter(*window, layout, u'z'), nullptr);
}

// A translation may put the values in another order; a value is never read as a
// mark, and the English stands where no catalog has the key.
TEST(FrontEndText, FillsTheValuesOfTheTranslationInOnePass) {
    TemporaryFolder folder;
    folder.WriteFile("VynDlgFrontEnd.VynNls", "noSuchFile = \"{2}: kein {1}\";\n");
    const ScopedEnvironment catalogPath("VYN_MSGCATALOG_PATH", folder.Path().c_str());
    const ScopedEnvironment language("LC_ALL", "C");
    // Drops catalogs read by earlier tests, so the file in this folder is found. The call at the
    // end keeps this one from reaching later tests.
    VynMsgCatalog::ClearCache();
    // {2} becomes Datei and {1} becomes a{2}b. A second pass over the result would wrongly turn
    // that into aDateib.
    EXPECT_EQ(VynDlgFrontEndText("noSuchFile", u"There is no file {1}", {u"a{2}b", u"Datei"}),
              u"Datei: kein a{2}b");
    // There are only two values, so {3} has nothing to stand for and stays as written.
    EXPECT_EQ(VynDlgFrontEndText("notInTheCatalog", u"{1} of {3}", {u"one", u"two"}), u"one of {3}");
    VynMsgCatalog::ClearCache();
}

} // namespace
