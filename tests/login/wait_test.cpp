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

VynDlgEditor* editorOfLine(VynDlgWindow& window, int line) {
    int index = 0;
    for (VynDialog* child : window.GetChildren())
        if (auto* editor = dynamic_cast<VynDlgEditor*>(child); editor && index++ == line) return editor;
    return nullptr;
}

// The user types into the first two lines and answers.
struct AnswerCase {
    const char* name;
    std::function<void(VynDlgDialog&)> answer;
    int result;
};

const AnswerCase answerCases[] = {
    {"OK", [](VynDlgDialog& d) { VynUser::Press(d.GetOKButton()); }, 1},
    {"EnterInThePassword", [](VynDlgDialog& d) { VynUser::Validate(editorOfLine(d, 1)); }, 1},
    {"Cancel", [](VynDlgDialog& d) { VynUser::Press(d.GetCancelButton()); }, 0},
    {"Escape", [](VynDlgDialog& d) { VynUser::Escape(&d); }, 0},
    {"CloseBox", [](VynDlgDialog& d) { VynUser::Close(&d); }, 0},
};

using NamedRows::PrintTo;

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
        EXPECT_EQ(editorOfLine(window, 0)->HasFocus(), 1);
        EXPECT_EQ(VynUser::Type(editorOfLine(window, 0), "alice"), 1);
        EXPECT_EQ(VynUser::Type(editorOfLine(window, 1), "s3cret"), 1);
        GetParam().answer(dynamic_cast<VynDlgDialog&>(window));
        EXPECT_EQ(window.GetVisibility(), VynDlgHide) << "the answer ends the display";
        return 1; // not the panel's result: the user's answer is
    });
    VynUnicodeString user = "unset", password = "unset";
    EXPECT_EQ(panel.WaitAuthentication(user, password), GetParam().result);
    EXPECT_EQ(user, "alice");
    EXPECT_EQ(password, "s3cret");
    _application.RunLoopStep();
    EXPECT_NE(PanelDialog(), nullptr) << "the dialog lives as long as the panel";
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerTest, ::testing::ValuesIn(answerCases), NamedRows::RowName());

TEST_F(LoginTest, WithOneLineThePasswordIsEmptyAndDefaultsComeBackUnchanged) {
    VynBasicAuthenticationPanel panel;
    panel.AddLabelAndEditor("User:", "guest", 20, 0);
    ScriptedDriver driver;
    driver.Expect(panelDialogName, [](VynDlgWindow& window) {
        VynUser::Press(dynamic_cast<VynDlgDialog&>(window).GetOKButton());
        return 1;
    });
    VynUnicodeString user, password = "unset";
    EXPECT_EQ(panel.WaitAuthentication(user, password), 1);
    EXPECT_EQ(user, "guest");
    EXPECT_TRUE(password.IsEmpty());
}

TEST_F(LoginTest, WaitWithoutADriverReturnsCancelledWithEmptyTexts) {
    VynBasicAuthenticationPanel panel;
    panel.AddLabelAndEditor("User:", "guest", 20, 0);
    VynUnicodeString user = "unset", password = "unset";
    EXPECT_EQ(panel.WaitAuthentication(user, password), 0);
    EXPECT_EQ(user, "guest");
    EXPECT_TRUE(password.IsEmpty());
}

TEST_F(LoginTest, PanelCanWaitAgainAndReadsFurtherLinesAfterwards) {
    VynBasicAuthenticationPanel panel;
    panel.AddLabelAndEditor("User:", "", 20, 0);
    panel.AddLabelAndEditor("Password:", "", 20, 1);
    panel.AddLabelAndEditor("Domain:", "", 10, 0);
    panel.AddCheckButton("Remember me", checkOff);
    ScriptedDriver driver;
    driver.Expect(panelDialogName, [](VynDlgWindow& window) {
        VynUser::Press(dynamic_cast<VynDlgDialog&>(window).GetCancelButton());
        return 0;
    });
    driver.Expect(panelDialogName, [](VynDlgWindow& window) {
        VynUser::Type(editorOfLine(window, 2), "WORK");
        VynUser::Toggle(VynDlgFind<VynDlgCheckButton>(&window, "foobar"));
        VynUser::Press(dynamic_cast<VynDlgDialog&>(window).GetOKButton());
        return 0;
    });
    VynUnicodeString user, password, domain;
    EXPECT_EQ(panel.WaitAuthentication(user, password), 0);
    EXPECT_EQ(panel.WaitAuthentication(user, password), 1);
    panel.GetLine(domain, 2);
    unsigned long remember = 0;
    panel.GetCheckButtonState(remember, 0);
    EXPECT_EQ(domain, "WORK");
    EXPECT_EQ(remember, checkOn);
}

// The password shows masked, is left out of the saved state and reaches no log.
TEST_F(LoginTest, PasswordIsMaskedUnsavedAndUnlogged) {
    VynBasicAuthenticationPanel panel;
    panel.AddLabelAndEditor("User:", "", 20, 0);
    panel.AddLabelAndEditor("Password:", "", 20, 1);
    VynRecord::GetMain()->Reset();
    VynRecord::GetMain()->SetCapture(1);
    VynSysCheckFailureClearReports();
    std::string shown;
    VynMarshal saved;
    ScriptedDriver driver;
    driver.Expect(panelDialogName, [&](VynDlgWindow& window) {
        VynUser::Type(editorOfLine(window, 0), "alice");
        VynUser::Type(editorOfLine(window, 1), "s3cret");
        shown = VynDlgRender(window);
        dynamic_cast<VynDlgDialog&>(window).GetDialogLetter()->SaveState(nullptr, saved);
        VynUser::Validate(editorOfLine(window, 1));
        return 1;
    });
    VynUnicodeString user, password;
    EXPECT_EQ(panel.WaitAuthentication(user, password), 1);
    EXPECT_EQ(password, "s3cret");

    EXPECT_NE(shown.find("[******              ]"), std::string::npos) << shown;
    EXPECT_NE(shown.find("alice"), std::string::npos);
    EXPECT_EQ(shown.find("s3cret"), std::string::npos);
    const std::string bytes(saved.Bytes().begin(), saved.Bytes().end());
    EXPECT_NE(bytes.find("alice"), std::string::npos);
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
    EXPECT_TRUE(VynRecord::GetMain()->Recorded().empty());
    EXPECT_TRUE(VynSysCheckFailureReports().empty());
    VynRecord::GetMain()->Reset();
}

// The dialog's end wipes the password editor; what the application was given stays.
TEST_F(LoginTest, PasswordGivenToTheApplicationOutlivesThePanel) {
    VynUnicodeString user, password;
    {
        VynBasicAuthenticationPanel panel;
        panel.AddLabelAndEditor("User:", "", 20, 0);
        panel.AddLabelAndEditor("Password:", "", 20, 1);
        ScriptedDriver driver;
        driver.Expect(panelDialogName, [](VynDlgWindow& window) {
            VynUser::Type(editorOfLine(window, 1), "s3cret");
            VynUser::Press(dynamic_cast<VynDlgDialog&>(window).GetOKButton());
            return 1;
        });
        panel.WaitAuthentication(user, password);
    }
    VynCommand::RunDelayedDestructions();
    EXPECT_EQ(PanelDialog(), nullptr);
    EXPECT_EQ(password, "s3cret");
}
