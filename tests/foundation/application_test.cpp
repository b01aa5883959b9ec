/*
 * Checks how the application object runs idle callbacks and how the main-application pointer
 * follows construction and destruction. Idle subscribers append tag, event number and command
 * marker to one shared journal, so a test fills Subscriber records, calls RunLoopStep and compares
 * the journal with the expected order. What a subscriber does while it is being called (remove,
 * add, request a destruction) is set in its record beforehand. The journal outlives a test, so it
 * has to be cleared before it is used.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "VynApplication.h"

namespace {

std::vector<std::string> journal;

// Client data of an idle subscriber: its tag, and what it does when called.
struct Subscriber {
    const char* tag;
    VynApplication* application = nullptr;
    int removeId = 0;
    // The new subscription's identifier is written into that other record, so both records must
    // outlive the loop steps.
    Subscriber* subscribeAnother = nullptr;
    VynCommand* endLater = nullptr;
    int id = 0;
};

void onIdle(VynCommand* command, int event, void* data) {
    auto* s = static_cast<Subscriber*>(data);
    journal.push_back(std::string(s->tag) + ":" + std::to_string(event) + (command ? ":command" : ""));
    // The journal entry is already written here, so the changes below happen in the middle of a
    // turn, while the application is going through its subscribers.
    if (s->removeId) s->application->RemoveSubscribe(2, s->removeId, 0);
    if (s->subscribeAnother)
        s->application->Subscribe(2, nullptr, s->subscribeAnother, onIdle, &s->subscribeAnother->id);
    if (s->endLater) s->endLater->RequestDelayedDestruction();
}

class Ending : public VynCommand {
public:
    Ending() : VynCommand(nullptr, "ending") {}
    ~Ending() override { journal.push_back("~ending"); }
};

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    void Subscribe(Subscriber& s, VynCommand* command = nullptr) {
        s.application = &application;
        ASSERT_EQ(application.Subscribe(2, command, &s, onIdle, &s.id), 0);
    }
    VynApplication application{"app"};
};

using Journal = std::vector<std::string>;

TEST(MainApplicationTest, IsTheLatestLiveApplication) {
    EXPECT_EQ(VynApplication::MainApplication(), nullptr);
    {
        VynApplication first("first");
        EXPECT_EQ(VynApplication::MainApplication(), &first);
        {
            VynInteractiveApplication second("second");
            EXPECT_EQ(VynApplication::MainApplication(), &second);
        }
        EXPECT_EQ(VynApplication::MainApplication(), &first);
    }
    EXPECT_EQ(VynApplication::MainApplication(), nullptr);
}

TEST_F(ApplicationTest, IdleSubscribersRunEachTurnInOrder) {
    Subscriber a{"a"}, b{"b"};
    VynCommand owner(nullptr, "owner");
    Subscribe(a);
    Subscribe(b, &owner);
    EXPECT_NE(a.id, 0);
    // Identifiers are nonzero and distinct, which lets Subscriber use removeId 0 for "remove
    // nothing".
    EXPECT_NE(a.id, b.id);
    application.RunLoopStep();
    EXPECT_EQ(application.RemoveSubscribe(2, a.id, 0), 0);
    application.RunLoopStep();
    // a runs only in the first turn because it is removed before the second; b runs in both and is
    // handed its owner command.
    EXPECT_EQ(journal, (Journal{"a:2", "b:2:command", "b:2:command"}));
}

TEST_F(ApplicationTest, RejectsOtherEventsAndUnknownIdentifiers) {
    Subscriber a{"a"};
    int id = 0;
    EXPECT_EQ(application.Subscribe(1, nullptr, &a, onIdle, &id), -1);
    EXPECT_EQ(application.Subscribe(2, nullptr, &a, nullptr, &id), -1);
    EXPECT_EQ(id, 0);
    Subscribe(a);
    EXPECT_EQ(application.RemoveSubscribe(3, a.id, 0), -1);
    // a is the only subscription here, so the next number up belongs to none.
    EXPECT_EQ(application.RemoveSubscribe(2, a.id + 1, 0), -1);
    EXPECT_EQ(application.RemoveSubscribe(2, a.id, 0), 0);
    EXPECT_EQ(application.RemoveSubscribe(2, a.id, 0), -1);
    application.RunLoopStep();
    EXPECT_TRUE(journal.empty());
}

TEST_F(ApplicationTest, SubscriberMayRemoveAnotherOrAddOneDuringTheTurn) {
    Subscriber remover{"remover"}, removed{"removed"}, adder{"adder"}, added{"added"};
    Subscribe(remover);
    Subscribe(removed);
    Subscribe(adder);
    remover.removeId = removed.id;
    adder.subscribeAnother = &added;
    application.RunLoopStep();
    // Without this reset the second turn would subscribe "added" once more.
    adder.subscribeAnother = nullptr;
    application.RunLoopStep();
    // "removed" never runs, as it is taken out before its place in the turn comes, and "added"
    // first runs in the turn after the one that subscribed it.
    EXPECT_EQ(journal, (Journal{"remover:2", "adder:2", "remover:2", "adder:2", "added:2"}));
}

TEST_F(ApplicationTest, DelayedDestructionsFollowTheIdleSubscribers) {
    Subscriber first{"first"}, second{"second"};
    // The test never deletes this object; the loop step does, after the last idle subscriber has
    // run.
    first.endLater = new Ending;
    Subscribe(first);
    Subscribe(second);
    application.RunLoopStep();
    EXPECT_EQ(journal, (Journal{"first:2", "second:2", "~ending"}));
}

void endApplication(VynCommand*, int, void* data) { delete static_cast<VynApplication*>(data); }

TEST(ApplicationEndTest, SubscriberMayEndTheApplication) {
    // On the heap because the first subscriber deletes it from inside RunLoopStep.
    auto* application = new VynApplication("doomed");
    Subscriber after{"after"};
    application->Subscribe(2, nullptr, application, endApplication, nullptr);
    application->Subscribe(2, nullptr, &after, onIdle, nullptr);
    journal.clear();
    application->RunLoopStep();
    // The deletion ends the turn at once: "after" is subscribed but not called.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(VynApplication::MainApplication(), nullptr);
}

TEST(InteractiveApplicationTest, CountsDisplayUpdatesAndIsAnApplication) {
    VynInteractiveApplication application("screen");
    application.UpdateDisplay();
    application.UpdateDisplay();
    EXPECT_EQ(application.GetDisplayUpdateCount(), 2);
    EXPECT_EQ(application.IsAKindOf("VynApplication"), 1);
    EXPECT_STREQ(application.IsA(), "VynInteractiveApplication");
}

} // namespace
