/*
 * Tracks the live applications and runs their idle callbacks. Subscribe hands out increasing
 * identifiers, which RemoveSubscribe and the idle pass use to find an entry again. Each loop step
 * calls the idle subscribers first, then carries out delayed destructions.
 */
#include "VynApplication.h"

#include <algorithm>

VYN_DEFINE_IDENTITY(VynApplication, VynCommand, "VynNull", "Foundation")
VYN_DEFINE_IDENTITY(VynInteractiveApplication, VynApplication, "VynNull", "Foundation")

namespace {
constexpr int idleEvent = 2;

// Live applications in order of construction; the last one is the main one.
std::vector<VynApplication*>& liveApplications() {
    // Never deleted, so an application destroyed during static destruction can still take itself
    // off the list.
    static std::vector<VynApplication*>* const instance = new std::vector<VynApplication*>;
    return *instance;
}
} // namespace

VynApplication::VynApplication(const VynString& name) : VynCommand(nullptr, name) {
    liveApplications().push_back(this);
}

VynApplication::~VynApplication() {
    auto& live = liveApplications();
    // Applications may end in any order; when the last one goes, the one constructed before it
    // becomes main again.
    live.erase(std::find(live.begin(), live.end(), this));
}

VynApplication* VynApplication::MainApplication() {
    const auto& live = liveApplications();
    return live.empty() ? nullptr : live.back();
}

int VynApplication::Subscribe(int event, VynCommand* command, void* data, IdleCallback callback, int* id) {
    // On failure *id is left untouched.
    if (event != idleEvent || !callback) return -1;
    const int newId = ++_lastSubscriptionId;
    _idleSubscriptions.push_back({newId, command, data, callback});
    if (id) *id = newId;
    return 0;
}

int VynApplication::RemoveSubscribe(int event, int id, int) {
    const IdleSubscription* found = event == idleEvent ? FindSubscription(id) : nullptr;
    if (!found) return -1;
    _idleSubscriptions.erase(_idleSubscriptions.begin() + (found - _idleSubscriptions.data()));
    return 0;
}

// Identifiers grow with each subscription, so the list is sorted by them.
const VynApplication::IdleSubscription* VynApplication::FindSubscription(int id) const {
    auto before = [](const IdleSubscription& s, int wanted) { return s.id < wanted; };
    // With identifiers 1, 3 and 4 left, looking for 2 stops at 3, so the identifier must still be
    // compared.
    auto found = std::lower_bound(_idleSubscriptions.begin(), _idleSubscriptions.end(), id, before);
    return found != _idleSubscriptions.end() && found->id == id ? &*found : nullptr;
}

void VynApplication::RunLoopStep() {
    RunIdleSubscribers();
    VynCommand::RunDelayedDestructions();
}

void VynApplication::RunIdleSubscribers() {
    // Callbacks may change the list, so the pass walks a snapshot of identifiers: entries removed
    // meanwhile are skipped, and new ones wait for the next pass.
    std::vector<int> ids;
    for (const IdleSubscription& s : _idleSubscriptions)
        ids.push_back(s.id);
    // A subscriber may remove others or end the application itself.
    VynCommandWatch self(this);
    for (int id : ids) {
        if (!self.IsAlive()) return;
        if (const IdleSubscription* found = FindSubscription(id)) {
            // Copied because a callback that subscribes or unsubscribes can move or erase the
            // stored entry.
            const IdleSubscription s = *found;
            s.callback(s.command, idleEvent, s.data);
        }
    }
}

VynInteractiveApplication::VynInteractiveApplication(const VynString& name) : VynApplication(name) {}
