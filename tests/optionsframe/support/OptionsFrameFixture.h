#pragma once
#include <cstdint>

#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgToolsOptionsFrame.h"
#include "VynDlgWindow.h"

// An application and the options dialog's page, a dialog holding one options
// frame made with the style the test asks for. Every test ends with no
// foundation block left alive.
class OptionsFrameTest : public ::testing::Test {
protected:
    ~OptionsFrameTest() override {
        delete _page;
        VynCommand::RunDelayedDestructions();
        EXPECT_EQ(VynLiveBlockCount(), _blocksAtStart) << "foundation blocks left alive";
    }

    VynDlgToolsOptionsFrame* MakeFrame(std::uint64_t style, const char* icon = "I_Tools") {
        _frame = new VynDlgToolsOptionsFrame(_page, "toolsOptions", icon, style);
        _frame->SetGridConstraints(0, 0, 1, 1, 30);
        return _frame;
    }
    template <class Widget> Widget* Find(const char* namePath) {
        return VynDlgFind<Widget>(_frame, namePath);
    }

    const long _blocksAtStart = VynLiveBlockCount(); // first: before the page is made
    VynInteractiveApplication _application{"OptionsFrameTest"};
    VynDlgDialog* _page = new VynDlgDialog(&_application, "page", 0);
    VynDlgToolsOptionsFrame* _frame = nullptr;
};
