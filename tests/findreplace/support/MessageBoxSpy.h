/*
 * Stands in for the user at modal windows: each display is answered at once, so the code under
 * test carries on. The destructor sets the driver to null instead of restoring an earlier one, so
 * spies must not be nested.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VynDlgModal.h"
#include "VynDlgWindow.h"

// Answers every modal display with OK and keeps what the message boxes among them
// showed. Installed for its lifetime.
class MessageBoxSpy : public VynModalDriver {
public:
    struct Box {
        std::string name;
        std::uint64_t style;
        int noSaveState;
        std::string title;
        std::string message;
    };

    MessageBoxSpy() { VynSetModalDriver(this); }
    ~MessageBoxSpy() override { VynSetModalDriver(nullptr); }

    int Display(VynDlgWindow& window) override {
        // Counts other modal windows too, so `displays` can exceed the number of boxes.
        ++displays;
        if (auto* box = dynamic_cast<VynDlgNotify*>(&window)) {
            const l_VynDialog* letter = box->GetLetterObject();
            boxes.push_back({box->GetName().ConvertToChar(), box->GetStyle(),
                             letter ? letter->GetNoSaveState() : 0, box->GetMessageTitle().ConvertToChar(),
                             box->GetMessage().ConvertToChar()});
        }
        return VynDlgResultOK;
    }

    int displays = 0;
    std::vector<Box> boxes;
};
