#pragma once
#include "VynDlgModal.h"
#include "VynDlgWindow.h"

// Answers every modal display (the not-found message) with OK and counts them.
// Installed for its lifetime.
struct VynFuzzOkDriver : VynModalDriver {
    VynFuzzOkDriver() { VynSetModalDriver(this); }
    ~VynFuzzOkDriver() override { VynSetModalDriver(nullptr); }
    int Display(VynDlgWindow&) override {
        ++displays;
        return VynDlgResultOK;
    }
    int displays = 0;
};
