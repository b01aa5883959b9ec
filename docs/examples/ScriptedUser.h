#pragma once
#include <deque>
#include <functional>
#include <utility>

#include "VynDlgModal.h"
#include "VynDlgWindow.h"

// Stands in for the person at the screen, so that the examples run unattended: a
// modal driver that works each window displayed with the next of its steps (a
// window past the last step is cancelled). An application makes the terminal
// front end its modal driver instead (VynTerminalSession, see the README).
class ScriptedUser : public VynModalDriver {
public:
    using Step = std::function<int(VynDlgWindow&)>;
    ScriptedUser() { VynSetModalDriver(this); }
    ~ScriptedUser() override { VynSetModalDriver(nullptr); }
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    void Then(Step step) { _steps.push_back(std::move(step)); }

    int Display(VynDlgWindow& window) override {
        if (_steps.empty()) return VynDlgResultCancel;
        Step step = std::move(_steps.front());
        _steps.pop_front();
        return step(window);
    }

private:
    std::deque<Step> _steps;
};
