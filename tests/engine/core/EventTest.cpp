/*
 * Pins down the rules of an event's subscriber list: order, duplicates, removal, and changes made
 * while the event is being raised. Listeners append their id and the raised value to a shared log,
 * so one comparison shows who ran, in which order and with what argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using namespace engine;

namespace {

// Both pointers are borrowed and must outlive the listener's calls. event may stay null unless
// SubscribeAnother or UnsubscribeSelf is used, as these two change the list from inside a raise.
struct Listener {
    std::vector<std::string>* log;
    std::string id;
    Event<int>* event = nullptr;
    void OnScore(int v) { log->push_back(id + std::to_string(v)); }
    void Other(int v) { log->push_back(id + "other" + std::to_string(v)); }
    void SubscribeAnother(int) {
        log->push_back(id + "subscribing");
        event->Subscribe(this, &Listener::Other);
    }
    void UnsubscribeSelf(int) {
        log->push_back(id + "leaving");
        event->Unsubscribe(this, &Listener::UnsubscribeSelf);
    }
};

TEST(Event, DuplicatesRunPerEntryAndUnsubscribeRemovesTheLastEqualPair) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a"}, b{&log, "b"};
    e.Subscribe(&a, &Listener::OnScore);
    e.Subscribe(&b, &Listener::OnScore);
    e.Subscribe(&a, &Listener::OnScore);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
    log.clear();
    // The entries are a, b, a. Removing the last a leaves a, b; removing the first would leave b,
    // a and log b2 before a2.
    e.Unsubscribe(&a, &Listener::OnScore);
    e.Unsubscribe(&a, &Listener::Other);  // not subscribed: nothing changes
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
    e.Unsubscribe(&a, &Listener::OnScore);
    e.Unsubscribe(&b, &Listener::OnScore);
    EXPECT_FALSE(e.HasListeners());
    e.Raise(3);  // empty: nothing happens
}

TEST(Event, ChangesDuringARaiseAffectOnlyLaterRaises) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a", &e}, b{&log, "b", &e};
    e.Subscribe(&a, &Listener::SubscribeAnother);
    e.Subscribe(&b, &Listener::UnsubscribeSelf);
    e.Raise(1);
    // Other was added during this raise and is not called by it.
    EXPECT_EQ(log, (std::vector<std::string>{"asubscribing", "bleaving"}));
    log.clear();
    // Without this, the second raise would subscribe Other once more. b removed itself earlier, so
    // only Other is left to run.
    e.Unsubscribe(&a, &Listener::SubscribeAnother);
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"aother2"}));
}

TEST(Event, SameMethodOnDifferentTargetsAreDifferentPairs) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a"}, b{&log, "b"};
    e.Subscribe(&a, &Listener::OnScore);
    e.Subscribe(&b, &Listener::OnScore);
    e.Unsubscribe(&a, &Listener::OnScore);
    e.Raise(5);
    EXPECT_EQ(log, (std::vector<std::string>{"b5"}));
}

}  // namespace
