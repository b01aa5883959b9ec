// The login panel: a modal dialog that asks for a user name and a password.
#include <cstdio>

#include "ScriptedUser.h"
#include "VynApplication.h"
#include "VynBasicAuthenticationPanel.h"
#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgUser.h"

int main() {
    VynInteractiveApplication application("Mail"); // the panel needs the main application
    VynBasicAuthenticationPanel panel;
    panel.SetTitle("Mail server");
    panel.AddLabelAndEditor("User:", "ada", 20, 0);  // line 0: the user name
    panel.AddLabelAndEditor("Password:", "", 20, 1); // line 1: the password, masked
    panel.AddSeparator();
    panel.AddCheckButton("Remember me", VynDlgStateOff);

    // The user types the password, checks "Remember me" and presses OK.
    ScriptedUser user;
    user.Then([](VynDlgWindow& window) {
        VynDlgEditor* password = nullptr;
        VynDlgCheckButton* remember = nullptr;
        for (VynDialog* child : window.GetChildren()) {
            if (auto* editor = dynamic_cast<VynDlgEditor*>(child)) password = editor; // the last one
            if (auto* check = dynamic_cast<VynDlgCheckButton*>(child)) remember = check;
        }
        VynUser::Type(password, "s3cret");
        VynUser::Toggle(remember);
        return VynUser::Press(static_cast<VynDlgDialog&>(window).GetOKButton());
    });
    VynUnicodeString name, password;
    if (panel.WaitAuthentication(name, password) != VynDlgResultOK) return 1;
    unsigned long remember = 0;
    panel.GetCheckButtonState(remember, 0);
    std::printf("user: %s, password of %d characters, remember: %s\n", name.ConvertToChar(),
                password.GetLengthInChar(), remember == VynDlgStateOn ? "yes" : "no");
}
