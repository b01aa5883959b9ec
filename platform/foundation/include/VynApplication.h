#pragma once
#include <vector>

#include "VynCommand.h"

/// The application object. The main application is the most recently constructed
/// one still alive; MainApplication() is null without one.
class VynApplication : public VynCommand {
    VYN_DECLARE_IDENTITY(VynApplication)
public:
    /// An idle subscriber: called with the command, the event (2) and the data it subscribed with.
    using IdleCallback = void (*)(VynCommand* command, int event, void* data);

    /// The application named `name`, which becomes the main application.
    explicit VynApplication(const VynString& name);
    ~VynApplication() override;

    /// The main application: the most recently constructed one still alive; null without one.
    static VynApplication* MainApplication();

    /// Event 2 is the idle event: `callback`(command, 2, data) runs at every idle turn.
    /// *id receives a non-zero identifier. Returns 0 on success, -1 for another event
    /// or a null callback.
    int Subscribe(int event, VynCommand* command, void* data, IdleCallback callback, int* id);
    /// Stops the subscription `id` of `event`: 0 when it existed, -1 otherwise.
    int RemoveSubscribe(int event, int id, int flags);

    /// One turn of the loop: each idle subscriber once (a subscriber removed by an
    /// earlier one is not called, one added waits for the next turn), then the
    /// delayed destructions.
    void RunLoopStep();

private:
    struct IdleSubscription {
        int id;
        VynCommand* command;
        void* data;
        IdleCallback callback;
    };

    void RunIdleSubscribers();
    const IdleSubscription* FindSubscription(int id) const;

    std::vector<IdleSubscription> _idleSubscriptions; ///< in order of subscription
    int _lastSubscriptionId = 0;
};

/// An application with a screen.
class VynInteractiveApplication : public VynApplication {
    VYN_DECLARE_IDENTITY(VynInteractiveApplication)
public:
    /// The application named `name`, which becomes the main application.
    explicit VynInteractiveApplication(const VynString& name);
    /// Asks for the screen to be drawn again; front ends and tests count the requests.
    void UpdateDisplay() { ++_displayUpdates; }
    /// The number of UpdateDisplay() calls so far.
    int GetDisplayUpdateCount() const { return _displayUpdates; }

private:
    int _displayUpdates = 0;
};
