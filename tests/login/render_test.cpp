// The login panel as the user sees it.
#include <string>

#include <gtest/gtest.h>

#include "VynDlgRender.h"
#include "support/LoginFixture.h"

namespace {
// Golden texts are written from the line after the opening quote.
std::string golden(const char* text) { return text[0] == '\n' ? text + 1 : text; }
} // namespace

// The panel is rendered inside the driver's step, while the dialog is displayed, and kept in
// `shown` so that the comparison can run after the wait.
TEST_F(LoginTest, PanelShowsItsItemsStackedWithTheResourceTextsAndAMaskedPassword) {
    VynBasicAuthenticationPanel panel;
    panel.AddLogo("I_Server");
    panel.AddLabelAndEditor("User:", "alice", 20, 0);
    panel.AddLabelAndEditor("Password:", "", 20, 1);
    panel.AddCheckButton("Remember me", checkOn);
    panel.AddSeparator();
    panel.AddLabelAndEditor("Domain:", "WORK", 10, 0);
    std::string shown;
    ScriptedDriver driver;
    driver.Expect(panelDialogName, [&](VynDlgWindow& window) {
        // LineEditor counts editors only, so 1 is the Password line whatever logo or labels were
        // added before it. Six typed characters must give six asterisks.
        VynUser::Type(LineEditor(window, 1), "s3cret");
        shown = VynDlgRender(window);
        return VynDlgResultCancel;
    });
    VynUnicodeString user, password;
    panel.WaitAuthentication(user, password);
    // Domain asks for 10 where the lines above ask for 20, yet its field is expected as wide as
    // theirs.
    EXPECT_EQ(shown, golden(R"(
+- Login --------------------------+
|                                  |
| User:     [alice               ] |
| Password: [******              ] |
| [x] Remember me                  |
|                                  |
| -------------------------------- |
|                                  |
| Domain:   [WORK                ] |
+----------------------------------+
|                [ OK ] [ Cancel ] |
+----------------------------------+)"));
}
