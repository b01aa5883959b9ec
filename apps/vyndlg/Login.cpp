// vyndlg login: the login panel, printing the user name, the check states and
// only the length of the password.
#include "Gallery.h"
#include "VynBasicAuthenticationPanel.h"
#include "VynDlgButtons.h"
#include "VynDlgEditor.h"

namespace {

// Passed to both editors, so the two fields ask for the same width.
constexpr int fieldWidth = 24;
// The order is that of the panel's check lines: runLogin reads the state of line `check` and
// prints it under `checks[check]`, so a title added here needs its own AddCheckButton call at the
// same position.
const char* const checks[] = {"Remember me", "Use a secure connection"};

std::string stateText(unsigned long state) { return state == VynDlgStateOn ? "on" : "off"; }

// The panel's password editors keep what was typed until the panel's window goes,
// which may be at exit: their texts are wiped once the length has been read.
void wipePasswordEditors(const VynCommand& command) {
    for (VynCommand* child : command.GetChildren()) {
        auto* editor = dynamic_cast<VynDlgEditor*>(child);
        if (editor && (editor->GetStyle() & VynDlgEditorPassword)) editor->WipeText();
        wipePasswordEditors(*child);
    }
}

Outcome runLogin(Gallery& gallery, const std::vector<std::string>&) {
    VynBasicAuthenticationPanel panel;
    panel.SetTitle("Log in");
    panel.AddLabelAndEditor("User name:", "", fieldWidth, 0);
    panel.AddLabelAndEditor("Password:", "", fieldWidth, 1);
    panel.AddSeparator();
    panel.AddCheckButton(checks[0], VynDlgStateOff);
    panel.AddCheckButton(checks[1], VynDlgStateOn);
    VynUnicodeString user, password;
    const int result = panel.WaitAuthentication(user, password);
    const int passwordLength = password.GetLengthInChar();
    password.Wipe(); // its length is all the gallery shows
    wipePasswordEditors(gallery.Application());
    if (!gallery.Interactive()) return Drawn(gallery.Printed());
    if (result != VynDlgResultOK) return Cancelled();
    std::string text = "user: " + std::string(user.ConvertToChar()) + "\n";
    for (int check = 0; check < panel.GetCheckButtonLineCount(); ++check) {
        unsigned long state = 0;
        panel.GetCheckButtonState(state, check);
        text += std::string(checks[check]) + ": " + stateText(state) + "\n";
    }
    return {exitOK, text + "password: " + std::to_string(passwordLength) + " characters\n", ""};
}

} // namespace

const GalleryEntry& LoginEntry() {
    static const GalleryEntry entry{
        .name = "login",
        .arguments = "",
        .summary = "the login panel; prints the user, the checks and the password's length",
        .run = runLogin};
    return entry;
}
