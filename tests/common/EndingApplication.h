#pragma once
#include <memory>

#include "VynApplication.h"
#include "VynDlgWindow.h"

// An application with a shown document window, both on the heap, so that a test
// can end the application while one of its dialogs is at work. It ends, if it is
// still running, when the object goes.
class EndingApplication {
public:
    EndingApplication() { document->SetVisibility(VynDlgShow); }
    ~EndingApplication() { End(); }
    EndingApplication(const EndingApplication&) = delete;
    EndingApplication& operator=(const EndingApplication&) = delete;

    // The application closes its windows (the dialogs on them go too), then ends.
    void End() {
        if (!application) return;
        delete document;
        application.reset();
    }
    bool Running() const { return application != nullptr; }
    // Turns of the application loop, while it runs.
    void RunLoop(int turns) {
        for (int turn = 0; turn < turns && application; ++turn)
            application->RunLoopStep();
    }

    std::unique_ptr<VynInteractiveApplication> application =
        std::make_unique<VynInteractiveApplication>("Ending");
    VynDlgDocument* document = new VynDlgDocument(application.get(), "document", 0);
};
