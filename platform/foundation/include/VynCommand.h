#pragma once
#include <vector>

#include "VynBaseUnknown.h"
#include "VynIdentity.h"
#include "VynString.h"

class VynCommand;

// A notification is identified by its address: each sender owns the notification
// objects it emits.
class VynNotification : public VynBaseUnknown {
    VYN_DECLARE_IDENTITY(VynNotification)
public:
    VynNotification() = default;
    VynNotification(const VynNotification&) = default;
};

// A node of the command tree. Commands register member callbacks on the
// notifications that other commands emit; a destroyed command leaves every
// registration that names it, as sender or as receiver, so nothing is ever called
// on a dead object.
class VynCommand : public VynBaseUnknown {
    VYN_DECLARE_IDENTITY(VynCommand)
public:
    using Callback = void (VynCommand::*)(VynCommand* sender, VynNotification* notification, void* data);

    VynCommand(VynCommand* father, const VynString& name);
    VynCommand(VynCommand& other); // member-wise: same father and name, no registrations
    VynCommand& operator=(const VynCommand& other);
    ~VynCommand() override;

    void SetFather(VynCommand* father);
    VynCommand* GetFather() const { return _father; }
    const VynString& GetName() const { return _name; }

    // Calls `member` on this command with (sender, notification, data) each time
    // `sender` emits `notification`, in the order of registration.
    template <class Receiver>
    void AddAnalyseNotificationCB(VynCommand* sender, VynNotification* notification,
                                  void (Receiver::*member)(VynCommand*, VynNotification*, void*), void* data) {
        Register(sender, notification, static_cast<Callback>(member), data);
    }
    void RemoveAnalyseNotificationCB(VynCommand* sender, VynNotification* notification);

    // `target` emits `notification`: its registered callbacks run, then the target
    // reacts itself (ReactToNotification). A callback may destroy any command.
    void SendNotification(VynCommand* target, VynNotification* notification);

    // Ends this command at the next turn of the application loop (or the next
    // RunDelayedDestructions). Asking twice is harmless.
    void RequestDelayedDestruction();
    // Destroys every command whose delayed destruction was requested; returns how many.
    static int RunDelayedDestructions();

protected:
    // What the command itself does when it emits a notification, after the callbacks.
    virtual void ReactToNotification(VynNotification*) {}

private:
    void Register(VynCommand* sender, VynNotification* notification, Callback member, void* data);

    VynCommand* _father = nullptr;
    VynString _name;
};
