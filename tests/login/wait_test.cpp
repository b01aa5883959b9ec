// Waiting for the user: the modal display of the panel, what it gives back, and
// the password kept secret.
#include <functional>
#include <string>

#include <gmock/gmock.h>

#include "VynDlgRender.h"
#include "VynMarshal.h"
#include "VynRecord.h"
#include "VynSystem.h"
#include "common/NamedRows.h"
#include "support/LoginFixture.h"

namespace {

// The user types into the first two lines and answers.
struct AnswerCase {
    const char* name;
    // Plays the user's last act on the dialog and returns 1 when it was carried out, which the
    // test checks.
    std::function<int(VynDlgWindow&)> answer;
    int result;
};

// OK and Enter in the password must both end as OK; the button, the Escape key and the close box
// must all end as Cancel.
const AnswerCase answerCases[] = {
    {"OK", PressOK, VynDlgResultOK},
    {"EnterInThePassword", [](VynDlgWindow& w) { return VynUser::Validate(LineEditor(w, 1)); },
     VynDlgResultOK},
    {"Cancel", PressCancel, VynDlgResultCancel},
    {"Escape", [](VynDlgWindow& w) { return VynUser::Escape(&w); }, VynDlgResultCancel},
    {"CloseBox", [](VynDlgWindow& w) { return VynUser::Close(&w); }, VynDlgResultCancel},
};

using NamedRows::PrintTo;

// Deriving from LoginTest gives each row its own application and the leftover checks of the
// fixture's destructor.
class AnswerTest : public LoginTest, public ::testing::WithParamInterface<AnswerCase> {};

} // namespace

// The lines are read whatever the answer; after Cancel the result tells the
// application to ignore them.
TEST_P(AnswerTest, WaitGivesTheTypedUserAndPasswordAndTheResult) {
    VynBasicAuthenticationPanel panel;
    panel.AddLabelAndEditor("User:", "", 20, 0);
    panel.AddLabelAndEditor("Password:", "", 20, 1);
    ScriptedDriver driver;
    driver.Expect(panelDialogName, [](VynDlgWindow& window) {
        // The first line must hold the focus as soon as the dialog shows, before anything is
        // typed.
        EXPECT_EQ(LineEditor(window, 0)->HasFocus(), 1);
        EXPECT_EQ(VynUser::Type(LineEditor(window, 0), "alice"), 1);
        EXPECT_EQ(VynUser::Type(LineEditor(window, 1), "s3cret"), 1);
        EXPECT_EQ(GetParam().answer(window), 1);
        EXPECT_EQ(window.GetVisibility(), VynDlgHide) << "the answer ends the display";
        return VynDlgResultOK; // not the panel's result: the user's answer is
    });
    // Both start with a text that no line holds, so an output that was never written would fail
    // the comparisons below.
    VynUnicodeString user = "unset", password = "unset";
    EXPECT_EQ(panel.WaitAuthentication(user, password), GetParam().result);
    EXPECT_EQ(user, "alice");
    EXPECT_EQ(password, "s3cret");
    // Gives the application one turn of its loop after the wait. The dialog must survive it, since
    // `panel` is still in scope.
    _application.RunLoopStep();
    EXPECT_NE(PanelDialog(), nullptr) << "the dialog lives as long as the panel";
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerTest, ::testing::ValuesIn(answerCases), NamedRows::RowName());

// Without a driver the display returns at once, as cancelled.
TEST_F(LoginTest, WithOneLineThePasswordIsEmptyAndDefaultsComeBackUnchanged) {
    VynBasicAuthenticationPanel panel;
    panel.AddLabelAndEditor("User:", "guest", 20, 0);
    // Both passes use the same panel, so the second also shows that the cancelled first one left
    // the default text in place.
    for (const bool driven : {false, true}) {
        SCOPED_TRACE(driven ? "driven" : "no driver");
        // The driver is made on the heap because its existence is what differs between the passes.
        // In the first one the pointer stays null, and deleting null does nothing.
        ScriptedDriver* driver = driven ? new ScriptedDriver : nullptr;
        if (driver) driver->Expect(panelDialogName, PressOK);
        VynUnicodeString user = "unset", password = "unset";
        EXPECT_EQ(panel.WaitAuthentication(user, password), driven ? VynDlgResultOK : VynDlgResultCancel);
        EXPECT_EQ(user, "guest");
        EXPECT_TRUE(password.IsEmpty());
        delete driver;
    }
}

TEST_F(LoginTest, PanelCanWaitAgainAndReadsFurtherLinesAfterwards) {
    VynBasicAuthenticationPanel panel;
    panel.AddLabelAndEditor("User:", "", 20, 0);
    panel.AddLabelAndEditor("Password:", "", 20, 1);
    panel.AddLabelAndEditor("Domain:", "", 10, 0);
    panel.AddCheckButton("Remember me", checkOff);
    ScriptedDriver driver;
    // Expectations are used in the order they were added, one for each wait: the first wait is
    // cancelled, the second one fills the further fields and presses OK.
    driver.Expect(panelDialogName, PressCancel);
    driver.Expect(panelDialogName, [](VynDlgWindow& window) {
        VynUser::Type(LineEditor(window, 2), "WORK");
        // The check button is looked up by its widget name, not by the label it shows.
        VynUser::Toggle(VynDlgFind<VynDlgCheckButton>(&window, "foobar"));
        return PressOK(window);
    });
    VynUnicodeString user, password, domain;
    EXPECT_EQ(panel.WaitAuthentication(user, password), VynDlgResultCancel);
    EXPECT_EQ(panel.WaitAuthentication(user, password), VynDlgResultOK);
    panel.GetLine(domain, 2);
    // Zero is neither checkOn nor checkOff, so a state that was never written would be noticed.
    unsigned long remember = 0;
    // Check buttons are numbered apart from the lines: this is button 0 although three lines were
    // added before it.
    panel.GetCheckButtonState(remember, 0);
    EXPECT_EQ(domain, "WORK");
    EXPECT_EQ(remember, checkOn);
}

// The password shows masked, is left out of the saved state and reaches no log.
TEST_F(LoginTest, PasswordIsMaskedUnsavedAndUnlogged) {
    VynBasicAuthenticationPanel panel;
    panel.AddLabelAndEditor("User:", "", 20, 0);
    panel.AddLabelAndEditor("Password:", "", 20, 1);
    // Emptied before the capture starts, so that whatever is recorded below comes from this test.
    VynRecord::GetMain()->Reset();
    VynRecord::GetMain()->SetCapture(1);
    VynSysCheckFailureClearReports();
    std::string shown;
    VynMarshal saved;
    ScriptedDriver driver;
    driver.Expect(panelDialogName, [&](VynDlgWindow& window) {
        VynUser::Type(LineEditor(window, 0), "alice");
        VynUser::Type(LineEditor(window, 1), "s3cret");
        // The picture and the saved state are both taken after typing and before the answer, while
        // the editor holds the password.
        shown = VynDlgRender(window);
        dynamic_cast<VynDlgDialog&>(window).GetDialogLetter()->SaveState(nullptr, saved);
        VynUser::Validate(LineEditor(window, 1));
        return VynDlgResultOK;
    });
    VynUnicodeString user, password;
    EXPECT_EQ(panel.WaitAuthentication(user, password), VynDlgResultOK);
    EXPECT_EQ(password, "s3cret");

    EXPECT_NE(shown.find("[******              ]"), std::string::npos) << shown;
    EXPECT_NE(shown.find("alice"), std::string::npos);
    EXPECT_EQ(shown.find("s3cret"), std::string::npos);
    const std::string bytes(saved.Bytes().begin(), saved.Bytes().end());
    // Finding the user name proves that the state really was written. Without it, the missing
    // password below would prove nothing.
    EXPECT_NE(bytes.find("alice"), std::string::npos);
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
    EXPECT_TRUE(VynRecord::GetMain()->Recorded().empty());
    EXPECT_TRUE(VynSysCheckFailureReports().empty());
    // Leaves the main record empty for the tests that run later in the same process.
    VynRecord::GetMain()->Reset();
}

// The dialog's end wipes the password editor; what the application was given stays.
TEST_F(LoginTest, PasswordGivenToTheApplicationOutlivesThePanel) {
    // Declared outside the block so that they outlive the panel and its dialog.
    VynUnicodeString user, password;
    {
        VynBasicAuthenticationPanel panel;
        panel.AddLabelAndEditor("User:", "", 20, 0);
        panel.AddLabelAndEditor("Password:", "", 20, 1);
        ScriptedDriver driver;
        driver.Expect(panelDialogName, [](VynDlgWindow& window) {
            VynUser::Type(LineEditor(window, 1), "s3cret");
            return PressOK(window);
        });
        panel.WaitAuthentication(user, password);
    }
    // The panel is gone by now, but its dialog ends only with the delayed destructions, so they
    // must run before the checks.
    VynCommand::RunDelayedDestructions();
    EXPECT_EQ(PanelDialog(), nullptr);
    EXPECT_EQ(password, "s3cret");
}
