#pragma once
#include "VynCommand.h"

// The application object. At most one exists at a time; MainApplication() is null
// without one.
class VynApplication : public VynCommand {
    VYN_DECLARE_IDENTITY(VynApplication)
public:
    using IdleCallback = void (*)(VynCommand* command, int event, void* data);

    explicit VynApplication(const VynString& name);
    ~VynApplication() override;

    static VynApplication* MainApplication();

    // Event 2 is the idle event: `callback`(command, 2, data) runs at every idle turn.
    // *id receives a non-zero identifier. Returns 0 on success, -1 for another event.
    int Subscribe(int event, VynCommand* command, void* data, IdleCallback callback, int* id);
    int RemoveSubscribe(int event, int id, int flags);

    // One turn of the loop: the idle subscribers, then the delayed destructions.
    void RunLoopStep();
};

// An application with a screen.
class VynInteractiveApplication : public VynApplication {
    VYN_DECLARE_IDENTITY(VynInteractiveApplication)
public:
    explicit VynInteractiveApplication(const VynString& name);
    void UpdateDisplay() { ++_displayUpdates; }
    int GetDisplayUpdateCount() const { return _displayUpdates; }

private:
    int _displayUpdates = 0;
};
