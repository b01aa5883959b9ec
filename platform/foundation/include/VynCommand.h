#pragma once
#include <cstdint>
#include <vector>

#include "VynBaseUnknown.h"
#include "VynChildList.h"
#include "VynIdentity.h"
#include "VynString.h"

class VynCommand;

/// A notification is identified by its address: each sender owns the notification
/// objects it emits.
class VynNotification : public VynBaseUnknown {
    VYN_DECLARE_IDENTITY(VynNotification)
public:
    VynNotification() = default;
    /// @{
    /// Copies are member-wise: a copy is another notification.
    VynNotification(const VynNotification&) = default;
    VynNotification& operator=(const VynNotification&) = default;
    /// @}
};

/// A node of the command tree. Commands register member callbacks on the
/// notifications that other commands emit; a destroyed command leaves every
/// registration that names it, as sender or as receiver, so nothing is ever called
/// on a dead object. A destroyed father leaves its children without a father.
class VynCommand : public VynBaseUnknown {
    VYN_DECLARE_IDENTITY(VynCommand)
public:
    /// A member callback: (sender, notification, client data).
    using Callback = void (VynCommand::*)(VynCommand* sender, VynNotification* notification, void* data);

    /// A command named `name`, a child of `father` (none when null).
    VynCommand(VynCommand* father, const VynString& name);
    VynCommand(VynCommand& other); ///< member-wise: same father and name, no registrations
    /// Member-wise, as the copy constructor.
    VynCommand& operator=(const VynCommand& other);
    ~VynCommand() override;

    /// Moves the command below `father` (none when null).
    void SetFather(VynCommand* father);
    /// The father; null when there is none.
    VynCommand* GetFather() const { return _father; }
    /// The children, in the order they joined.
    const std::vector<VynCommand*>& GetChildren() const;
    /// The command's name.
    const VynString& GetName() const { return _name; }

    /// Calls `member` on this command with (sender, notification, data) each time
    /// `sender` emits `notification`, in the order of registration. A null sender,
    /// notification or member registers nothing.
    template <class Receiver>
    void AddAnalyseNotificationCB(VynCommand* sender, VynNotification* notification,
                                  void (Receiver::*member)(VynCommand*, VynNotification*, void*),
                                  void* data) {
        Register(sender, notification, static_cast<Callback>(member), data);
    }
    /// Removes this command's registrations on (sender, notification).
    void RemoveAnalyseNotificationCB(VynCommand* sender, VynNotification* notification);

    /// `target` emits `notification`: its registered callbacks run, then the target
    /// reacts itself (ReactToNotification). A callback may destroy any command and
    /// register or remove callbacks: registrations made meanwhile wait for the next
    /// emission, those that lost their sender or receiver are skipped, and a target
    /// destroyed meanwhile does not react.
    void SendNotification(VynCommand* target, VynNotification* notification);

    /// Ends this command at the next turn of the application loop (or the next
    /// RunDelayedDestructions). Asking twice is harmless; a command destroyed
    /// directly before then is forgotten.
    void RequestDelayedDestruction();
    /// Destroys every command whose delayed destruction was requested, including
    /// those requested while it runs; returns how many it destroyed.
    static int RunDelayedDestructions();

protected:
    /// What the command itself does when it emits a notification, after the callbacks.
    virtual void ReactToNotification(VynNotification*) {}

private:
    void Register(VynCommand* sender, VynNotification* notification, Callback member, void* data);
    void JoinFather(VynCommand* father);
    void LeaveFather();

    VynCommand* _father = nullptr;
    std::size_t _placeInFather = 0; ///< its place in the father's _children
    VynChildList<VynCommand, &VynCommand::_placeInFather> _children;
    VynString _name;
    std::uint64_t _destructionTicket = 0; ///< its place in the delayed-destruction queue, 0 for none
};

/// Tells whether a command is destroyed while the watch exists: code that calls out
/// to arbitrary callbacks uses it to know whether it may still touch the command.
class VynCommandWatch {
public:
    /// Watches `command` (null: a watch that is never alive).
    explicit VynCommandWatch(const VynCommand* command);
    ~VynCommandWatch();
    VynCommandWatch(const VynCommandWatch&) = delete;
    VynCommandWatch& operator=(const VynCommandWatch&) = delete;

    /// Non-zero while the command watched is not destroyed.
    int IsAlive() const { return _command != nullptr; }

private:
    friend class VynCommand;
    const VynCommand* _command;
};
