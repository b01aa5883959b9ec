#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgFile.h"
#include "VynDlgLists.h"
#include "VynDlgModal.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "common/ScriptedDriver.h"

// Writes down every notification it listens to as "<sender name> <label>", the
// label being the client data registered with the callback, so that a test sees
// both who sent it and that the client data came back.
class NotificationRecorder : public VynCommand {
public:
    NotificationRecorder() : VynCommand(nullptr, "recorder") {}
    void Listen(VynCommand* sender, VynNotification* notification, const char* label);
    // Listens to every notification the widgets below `root` (and `root`) send.
    void ListenToAll(VynDialog* root);
    const std::vector<std::string>& Log() const { return _log; }
    void Clear() { _log.clear(); }

private:
    void Record(VynCommand* sender, VynNotification* notification, void* label);
    std::vector<std::string> _log;
};

// The application and a shown dialog holding a widget of every control class:
//
//   sample                 VynDlgDialog
//     choices              VynDlgFrame: radios first (on) and second, check bold
//     others               VynDlgFrame: radios alone (on) and other
//     caption, rule        VynDlgLabel, VynDlgSeparator
//     plain                VynDlgControl
//     text                 VynDlgEditor, multi-line
//     secret               VynDlgEditor, password
//     count                VynDlgEditor, integer field
//     locked               VynDlgEditor, read-only
//     ok, repeat           VynDlgPushButton (repeat with the repeat style)
//     size                 VynDlgSpinner, 0 to 10
//     unit                 VynDlgCombo: cm, in
//     items                VynDlgSelectorList: red, green, blue
//     tabs                 VynDlgTabContainer: pages one and two, each with a push button go
//
// Every test ends with no foundation block left alive.
class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest();
    ~ToolkitTest() override;

    // A new sample dialog, built; shown when `show`.
    VynDlgDialog* MakeSample(bool show = true);
    VynDlgDialog* Sample() { return _sample; }

    template <class Widget> Widget* Find(const char* namePath) {
        return VynDlgFind<Widget>(_sample, namePath);
    }

    VynInteractiveApplication _application{"ToolkitTest"};
    NotificationRecorder _recorder;

private:
    long _blocksAtStart;
    VynDlgDialog* _sample = nullptr;
    struct Made {
        VynDlgDialog* dialog;
        std::unique_ptr<VynCommandWatch> watch;
    };
    std::vector<Made> _made; // deleted at the end unless closed and gone
};
