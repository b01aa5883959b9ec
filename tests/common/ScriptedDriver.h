#pragma once
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "VynDlgModal.h"
#include "VynDlgWindow.h"

// A modal driver that expects windows to be displayed in a given order, each
// worked by its answer, whose result the display returns. A window that was not
// expected fails the test and is cancelled; one still expected when the driver
// goes fails too. Installed for its lifetime.
class ScriptedDriver : public VynModalDriver {
public:
    using Answer = std::function<int(VynDlgWindow&)>;
    ScriptedDriver() { VynSetModalDriver(this); }
    ~ScriptedDriver() override {
        VynSetModalDriver(nullptr);
        for (const Step& step : _steps)
            ADD_FAILURE() << "window " << step.windowName << " was expected but not displayed";
    }
    ScriptedDriver(const ScriptedDriver&) = delete;
    ScriptedDriver& operator=(const ScriptedDriver&) = delete;

    void Expect(const char* windowName, Answer answer) { _steps.push_back({windowName, std::move(answer)}); }

    int Display(VynDlgWindow& window) override {
        const std::string name(window.GetName());
        if (_steps.empty() || _steps.front().windowName != name) {
            ADD_FAILURE() << "window " << name << " displayed unexpectedly";
            return VynDlgResultCancel;
        }
        Answer answer = std::move(_steps.front().answer);
        _steps.pop_front();
        return answer(window);
    }

private:
    struct Step {
        std::string windowName;
        Answer answer;
    };
    std::deque<Step> _steps;
};
