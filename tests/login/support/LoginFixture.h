#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynBasicAuthenticationPanel.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "common/ScriptedDriver.h"

constexpr const char* panelDialogName = "l_VynBasicAuthenticationPanel";
constexpr unsigned long checkOn = 0x40000, checkOff = 0x80000;

// The widgets of `dialog` with that name, in the order they were made.
template <class Widget> std::vector<Widget*> All(VynDialog* dialog, const char* name) {
    std::vector<Widget*> found;
    for (VynDialog* child : dialog->GetChildren())
        if (auto* widget = dynamic_cast<Widget*>(child); widget && child->GetName() == VynString(name))
            found.push_back(widget);
    return found;
}
// The editor of the `line`-th line made in `dialog`, from 0; null past them.
VynDlgEditor* LineEditor(VynDialog& dialog, int line);
// "row,column,columnSpan" of a widget's cell, "-" when it has none.
std::string Cell(const VynDialog* widget);

// Answers for the modal driver: the user presses OK, or Cancel.
int PressOK(VynDlgWindow& window);
int PressCancel(VynDlgWindow& window);

// The application a login panel needs. Windows are reached as the application
// sees them: the panels' documents among its commands, each holding one panel
// dialog. Every test ends with no foundation block left alive once the delayed
// destructions ran.
class LoginTest : public ::testing::Test {
protected:
    LoginTest();
    ~LoginTest() override;

    // The panel dialogs alive, oldest first.
    std::vector<VynDlgDialog*> PanelDialogs();
    VynDlgDialog* PanelDialog(); // the newest; null when none is alive

    VynInteractiveApplication _application{"LoginTest"};

private:
    long _blocksAtStart;
};
