#include "VynCommand.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

VYN_DEFINE_IDENTITY(VynNotification, VynBaseUnknown, "VynNull", "Foundation")
VYN_DEFINE_IDENTITY(VynCommand, VynBaseUnknown, "VynNull", "Foundation")

namespace {

struct Registration {
    VynCommand* receiver;
    VynCommand* sender;
    VynNotification* notification;
    VynCommand::Callback member;
    void* data;
};

// Foundation-wide bookkeeping of the commands. Identifiers grow with every
// registration, so walking them in order is walking in order of registration.
struct CommandState {
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, Registration> registrations;
    std::unordered_map<const VynCommand*, std::set<std::uint64_t>> idsByCommand; // as sender or receiver
    // Commands waiting for their delayed destruction, first asked first; a command
    // destroyed meanwhile leaves a null in its place. The front's ticket is
    // `firstTicket`, so a command finds its place from its own ticket.
    std::deque<VynCommand*> pendingDestruction;
    std::uint64_t firstTicket = 1;
    std::vector<VynCommandWatch*> watches;
};

// Never destroyed, so that commands ending during static destruction still find it.
CommandState& state() {
    static CommandState* const instance = new CommandState;
    return *instance;
}

void eraseRegistration(std::uint64_t id) {
    auto& s = state();
    auto found = s.registrations.find(id);
    if (found == s.registrations.end()) return;
    for (const VynCommand* party : {found->second.sender, found->second.receiver}) {
        auto ids = s.idsByCommand.find(party);
        if (ids == s.idsByCommand.end()) continue;
        ids->second.erase(id);
        if (ids->second.empty()) s.idsByCommand.erase(ids);
    }
    s.registrations.erase(found);
}

// Identifiers of the registrations naming `command` that satisfy `matches`, in order.
template <class Predicate>
std::vector<std::uint64_t> registrationsOf(const VynCommand* command, Predicate matches) {
    std::vector<std::uint64_t> result;
    auto& s = state();
    auto ids = s.idsByCommand.find(command);
    if (ids == s.idsByCommand.end()) return result;
    for (std::uint64_t id : ids->second)
        if (matches(s.registrations.at(id))) result.push_back(id);
    return result;
}

} // namespace

VynCommand::VynCommand(VynCommand* father, const VynString& name) : _name(name) { JoinFather(father); }

VynCommand::VynCommand(VynCommand& other) : VynBaseUnknown(other), _name(other._name) {
    JoinFather(other._father);
}

VynCommand& VynCommand::operator=(const VynCommand& other) {
    if (this != &other) {
        SetFather(other._father);
        _name = other._name;
    }
    return *this;
}

VynCommand::~VynCommand() {
    for (std::uint64_t id : registrationsOf(this, [](const Registration&) { return true; }))
        eraseRegistration(id);
    if (_destructionTicket) state().pendingDestruction[_destructionTicket - state().firstTicket] = nullptr;
    for (VynCommandWatch* watch : state().watches)
        if (watch->_command == this) watch->_command = nullptr;
    for (VynCommand* child : _children.Read())
        child->_father = nullptr;
    LeaveFather();
}

const std::vector<VynCommand*>& VynCommand::GetChildren() const { return _children.Read(); }

void VynCommand::SetFather(VynCommand* father) {
    if (father == _father || father == this) return;
    LeaveFather();
    JoinFather(father);
}

void VynCommand::JoinFather(VynCommand* father) {
    _father = father;
    if (father) father->_children.Join(this);
}

void VynCommand::LeaveFather() {
    if (!_father) return;
    _father->_children.Leave(this);
    _father = nullptr;
}

void VynCommand::Register(VynCommand* sender, VynNotification* notification, Callback member, void* data) {
    if (!sender || !notification || !member) return;
    auto& s = state();
    const std::uint64_t id = s.nextId++;
    s.registrations.emplace(id, Registration{this, sender, notification, member, data});
    s.idsByCommand[sender].insert(id);
    s.idsByCommand[this].insert(id);
}

void VynCommand::RemoveAnalyseNotificationCB(VynCommand* sender, VynNotification* notification) {
    auto matches = [&](const Registration& r) {
        return r.receiver == this && r.sender == sender && r.notification == notification;
    };
    for (std::uint64_t id : registrationsOf(this, matches))
        eraseRegistration(id);
}

void VynCommand::SendNotification(VynCommand* target, VynNotification* notification) {
    if (!target) return;
    VynCommandWatch watch(target);
    auto matches = [&](const Registration& r) {
        return r.sender == target && r.notification == notification;
    };
    for (std::uint64_t id : registrationsOf(target, matches)) {
        auto& registrations = state().registrations;
        auto found = registrations.find(id);
        if (found == registrations.end()) continue; // removed by an earlier callback, or its receiver died
        const Registration r = found->second;
        (r.receiver->*r.member)(target, notification, r.data);
    }
    if (watch.IsAlive()) target->ReactToNotification(notification);
}

void VynCommand::RequestDelayedDestruction() {
    if (_destructionTicket) return;
    auto& s = state();
    _destructionTicket = s.firstTicket + s.pendingDestruction.size();
    s.pendingDestruction.push_back(this);
}

int VynCommand::RunDelayedDestructions() {
    int destroyed = 0;
    auto& s = state();
    // A destructor may end or request other commands: take one at a time from the
    // front of a queue in which every destroyed command leaves a null.
    while (!s.pendingDestruction.empty()) {
        VynCommand* command = s.pendingDestruction.front();
        s.pendingDestruction.pop_front();
        ++s.firstTicket;
        if (!command) continue;
        command->_destructionTicket = 0;
        delete command;
        ++destroyed;
    }
    return destroyed;
}

VynCommandWatch::VynCommandWatch(const VynCommand* command) : _command(command) {
    state().watches.push_back(this);
}

VynCommandWatch::~VynCommandWatch() {
    auto& watches = state().watches;
    watches.erase(std::find(watches.rbegin(), watches.rend(), this).base() - 1); // most often the last one
}
