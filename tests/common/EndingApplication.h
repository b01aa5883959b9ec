#pragma once
#include <functional>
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

// An application's callback that ends a dialog in the middle of the user's work:
// it calls `end` at the `count`-th time `sender` emits `notification`.
class EndingCallback : public VynCommand {
public:
    EndingCallback(VynCommand* sender, VynNotification* notification, int count, std::function<void()> end)
        : VynCommand(nullptr, "ending"), _count(count), _end(std::move(end)) {
        AddAnalyseNotificationCB(sender, notification, &EndingCallback::Emitted, nullptr);
    }

private:
    void Emitted(VynCommand*, VynNotification*, void*) {
        if (--_count == 0) _end();
    }
    int _count;
    std::function<void()> _end;
};

// A named way of ending the dialog of a test's scene, for rows of cases.
template <class Scene> struct EndingRow {
    const char* name;
    void (*end)(Scene&);
};
