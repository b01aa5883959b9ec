/*
 * Checks how commands notify each other, how they are destroyed and how they form a father tree.
 * Probe commands write what happens to them into one global journal, which the tests compare as a
 * whole, order included. Listen registers a Probe's callback with a sender, and SendNotification
 * then runs the callbacks and the target's own reaction. The fixture empties the journal before
 * each test and compares the count of live blocks before and after it.
 */
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VynCommand.h"

namespace {

// Holds three kinds of entry: "receiver<-sender:tag" for a callback, "name reacts" for the
// target's reaction and "~name" for a destruction. Probes local to a test add their "~" entries
// only after its last comparison, and SetUp clears those.
std::vector<std::string> journal;

// Notes every call it receives; `onNotified` lets a test act inside the callback.
class Probe : public VynCommand {
public:
    explicit Probe(const char* name, VynCommand* father = nullptr) : VynCommand(father, name) {}
    ~Probe() override { journal.push_back(std::string("~") + GetName().ConvertToChar()); }

    // The data must be a C string, since it is appended to the entry. The entry is complete before
    // onNotified runs, because that function may destroy the sender.
    void Notified(VynCommand* sender, VynNotification*, void* data) {
        journal.push_back(std::string(GetName().ConvertToChar()) + "<-" + sender->GetName().ConvertToChar() +
                          ":" + static_cast<const char*>(data));
        if (onNotified) onNotified();
    }
    std::function<void()> onNotified;

protected:
    void ReactToNotification(VynNotification*) override {
        journal.push_back(std::string(GetName().ConvertToChar()) + " reacts");
    }
};

class CommandTest : public testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        liveBlocks = VynLiveBlockCount();
    }
    // Runs after the locals of the test body are gone, so the count differs only by what the test
    // left behind.
    void TearDown() override { EXPECT_EQ(VynLiveBlockCount(), liveBlocks) << "a command leaked"; }

    // Without a notification of its own, the registration is for `activate`. The tag is passed as
    // a plain pointer and only read by Notified, which is why the const may be cast away; the
    // tests pass string literals, which outlive every call.
    void Listen(Probe* receiver, VynCommand* sender, const char* tag, VynNotification* n = nullptr) {
        receiver->AddAnalyseNotificationCB(sender, n ? n : &activate, &Probe::Notified,
                                           const_cast<char*>(tag));
    }

    VynNotification activate;
    VynNotification modify;
    long liveBlocks = 0;
};

using Journal = std::vector<std::string>;

TEST_F(CommandTest, CallbacksRunInRegistrationOrderThenTheTargetReacts) {
    Probe button("button"), first("first"), second("second");
    Listen(&second, &button, "a");
    Listen(&first, &button, "b");
    // This one waits for another notification and the next one for another sender, so neither "c"
    // nor "d" may appear.
    Listen(&second, &button, "c", &modify);
    Listen(&first, &second, "d");
    button.SendNotification(&button, &activate);
    EXPECT_EQ(journal, (Journal{"second<-button:a", "first<-button:b", "button reacts"}));
}

TEST_F(CommandTest, RemovedOrMalformedRegistrationsAreNotCalled) {
    Probe button("button"), receiver("receiver");
    Listen(&receiver, &button, "a");
    Listen(&receiver, &button, "m", &modify);
    // Takes away only the registration for `activate`; "m" stays and is called below.
    receiver.RemoveAnalyseNotificationCB(&button, &activate);
    receiver.AddAnalyseNotificationCB(nullptr, &activate, &Probe::Notified, nullptr);
    receiver.AddAnalyseNotificationCB(&button, nullptr, &Probe::Notified, nullptr);
    button.SendNotification(&button, &activate);
    // Without a target nothing happens, not even a reaction: the journal holds one reaction for
    // each of the other two emissions.
    button.SendNotification(nullptr, &activate);
    button.SendNotification(&button, &modify);
    EXPECT_EQ(journal, (Journal{"button reacts", "receiver<-button:m", "button reacts"}));
}

TEST_F(CommandTest, DestroyedCommandLeavesItsRegistrations) {
    Probe button("button"), kept("kept");
    auto* gone = new Probe("gone");
    // The command about to go is a receiver here and a sender in the next line, so both kinds of
    // registration have to disappear with it.
    Listen(gone, &button, "a");
    Listen(&kept, gone, "b");
    Listen(&kept, &button, "c");
    delete gone;
    button.SendNotification(&button, &activate);
    EXPECT_EQ(journal, (Journal{"~gone", "kept<-button:c", "button reacts"}));
}

TEST_F(CommandTest, CallbackMayDestroyTheSender) {
    auto* button = new Probe("button");
    Probe first("first"), second("second");
    Listen(&first, button, "a");
    Listen(&second, button, "b");
    // Once the sender is gone, the rest of the emission is dropped: neither the second callback
    // nor the reaction follows "~button".
    first.onNotified = [&] { delete button; };
    button->SendNotification(button, &activate);
    EXPECT_EQ(journal, (Journal{"first<-button:a", "~button"}));
}

TEST_F(CommandTest, CallbackMayDestroyALaterReceiver) {
    Probe button("button"), first("first");
    auto* later = new Probe("later");
    Listen(&first, &button, "a");
    Listen(later, &button, "b");
    first.onNotified = [&] { delete later; };
    button.SendNotification(&button, &activate);
    EXPECT_EQ(journal, (Journal{"first<-button:a", "~later", "button reacts"}));
}

TEST_F(CommandTest, RegistrationsMadeDuringDispatchWaitForTheNextEmission) {
    Probe button("button"), first("first"), added("added");
    Listen(&first, &button, "a");
    bool once = true;
    first.onNotified = [&] {
        // std::exchange gives the old value, so the registration is made in the first emission
        // only; otherwise the second would add another.
        if (std::exchange(once, false)) Listen(&added, &button, "b");
    };
    button.SendNotification(&button, &activate);
    button.SendNotification(&button, &activate);
    EXPECT_EQ(journal, (Journal{"first<-button:a", "button reacts", "first<-button:a", "added<-button:b",
                                "button reacts"}));
}

TEST_F(CommandTest, DelayedDestructionHappensOnceAtTheRun) {
    auto* command = new Probe("later");
    command->RequestDelayedDestruction();
    command->RequestDelayedDestruction();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(VynCommand::RunDelayedDestructions(), 1);
    EXPECT_EQ(VynCommand::RunDelayedDestructions(), 0);
    EXPECT_EQ(journal, (Journal{"~later"}));
}

TEST_F(CommandTest, CommandDestroyedDirectlyLeavesThePendingList) {
    auto* command = new Probe("direct");
    command->RequestDelayedDestruction();
    delete command;
    EXPECT_EQ(VynCommand::RunDelayedDestructions(), 0);

    Probe* queued[] = {new Probe("first"), new Probe("second"), new Probe("third")};
    for (Probe* probe : queued)
        probe->RequestDelayedDestruction();
    // Taking the middle one out must leave the other two pending and in their order, so the run
    // counts 2.
    delete queued[1];
    EXPECT_EQ(VynCommand::RunDelayedDestructions(), 2);
    EXPECT_EQ(journal, (Journal{"~direct", "~second", "~first", "~third"})) << "in the order asked";
}

// A destructor that ends another pending command, or requests one more.
class Chain : public Probe {
public:
    Chain(const char* name, Probe* victim, Probe* requested)
        : Probe(name), _victim(victim), _requested(requested) {}
    // This body runs before the base class destructor writes its entry, so "~victim" comes before
    // "~chain". Deleting a null victim does nothing.
    ~Chain() override {
        delete _victim;
        if (_requested) _requested->RequestDelayedDestruction();
    }

private:
    Probe* _victim;
    Probe* _requested;
};

TEST_F(CommandTest, DestructionsDuringTheRunAreSafe) {
    auto* victim = new Probe("victim");
    auto* requested = new Probe("requested");
    auto* chain = new Chain("chain", victim, requested);
    chain->RequestDelayedDestruction();
    victim->RequestDelayedDestruction();
    // The count is made up of the chain and the command requested by its destructor, which is
    // still handled in this run. The victim was pending too, but was deleted directly and is not
    // counted.
    EXPECT_EQ(VynCommand::RunDelayedDestructions(), 2);
    EXPECT_EQ(journal, (Journal{"~victim", "~chain", "~requested"}));
}

TEST_F(CommandTest, CopyKeepsFatherAndNameButNoRegistrations) {
    Probe father("father"), receiver("receiver");
    Probe original("original", &father);
    Listen(&receiver, &original, "a");
    // A plain VynCommand and not a Probe, so it writes no reaction; a journal entry could only
    // come from a copied registration.
    VynCommand copy(original);
    EXPECT_EQ(copy.GetFather(), &father);
    EXPECT_EQ(copy.GetName(), "original");
    copy.SendNotification(&copy, &activate);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(father.GetChildren(), (std::vector<VynCommand*>{&original, &copy}));
}

TEST_F(CommandTest, FatherTreeFollowsMovesAndDestruction) {
    Probe child("child");
    {
        Probe first("first"), second("second");
        child.SetFather(&first);
        child.SetFather(&second);
        EXPECT_TRUE(first.GetChildren().empty());
        EXPECT_EQ(second.GetChildren(), (std::vector<VynCommand*>{&child}));
        child.SetFather(&child); // a command cannot be its own father
        EXPECT_EQ(child.GetFather(), &second);
    }
    // The second father was destroyed at the end of the block, and the child that outlived it must
    // not keep a pointer to it.
    EXPECT_EQ(child.GetFather(), nullptr);
}

// Children leaving from the front, the middle and the end, in between others
// joining and reading the list: the rest stay in order of joining, and a father
// destroyed with gaps in its list leaves the remaining children without a father.
TEST_F(CommandTest, ChildrenLeaveInAnyOrderAndTheRestKeepTheirOrder) {
    auto* father = new Probe("father");
    std::vector<std::unique_ptr<Probe>> children;
    for (int i = 0; i < 8; ++i)
        children.push_back(std::make_unique<Probe>("child", father));
    // A reset leaves its slot in the vector, so the indexes keep their meaning throughout; the
    // late child gets index 8.
    auto listed = [&](std::initializer_list<int> indexes) {
        std::vector<VynCommand*> expected;
        for (int i : indexes)
            expected.push_back(children[i].get());
        return expected;
    };
    children[0].reset();
    children[4].reset();
    children[7].reset();
    EXPECT_EQ(father->GetChildren(), listed({1, 2, 3, 5, 6}));
    children[2]->SetFather(nullptr);
    children[3].reset();
    children.push_back(std::make_unique<Probe>("late", father));
    children[1]->SetFather(father); // already its father: stays in place
    EXPECT_EQ(father->GetChildren(), listed({1, 5, 6, 8}));
    children[5].reset();
    // Child 5 is destroyed and child 6 moves below child 8, which leaves 1 and 8 with the father.
    // Child 8 then leaves with its own child, so only child 1 loses its father when the father is
    // deleted.
    children[6]->SetFather(children[8].get());
    EXPECT_EQ(father->GetChildren(), listed({1, 8}));
    EXPECT_EQ(children[8]->GetChildren(), listed({6}));
    children[8]->SetFather(nullptr);
    delete father;
    EXPECT_EQ(children[1]->GetFather(), nullptr);
    EXPECT_EQ(children[6]->GetFather(), children[8].get());
}

TEST_F(CommandTest, WatchSeesTheDestruction) {
    auto* command = new Probe("watched");
    VynCommandWatch watch(command);
    EXPECT_TRUE(watch.IsAlive());
    delete command;
    EXPECT_FALSE(watch.IsAlive());
}

} // namespace
