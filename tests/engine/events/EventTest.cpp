/*
 * Exercises subscribing, raising and unsubscribing, mostly where they overlap. Handlers append to
 * a list or bump a counter, and the tests compare that record after each raise. The Subscription
 * object controls how long a handler stays attached, so the tests keep each one in a local for as
 * long as its handler should run.
 */
#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Event;
using engine::Subscription;

TEST(Event, HandlersRunInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> e;
    std::vector<std::string> seen;
    Subscription a = e.Subscribe([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
    Subscription b = e.Subscribe([&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); });
    e.Raise(1, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"a1x", "b1x"}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, HandlerMayUnsubscribeItselfWhileRaised) {
    Event<> e;
    int once = 0, always = 0;
    // Declared before subscribing so that the handler can capture it by reference and reach its
    // own subscription, which exists only once Subscribe has returned.
    std::optional<Subscription> self;
    self = e.Subscribe([&] {
        ++once;
        self->Unsubscribe();
    });
    Subscription other = e.Subscribe([&] { ++always; });
    e.Raise();
    e.Raise();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
}

TEST(Event, HandlerRemovedDuringARaiseIsNotCalledLaterInIt) {
    Event<> e;
    std::vector<std::string> seen;
    std::optional<Subscription> second;
    Subscription first = e.Subscribe([&] {
        seen.push_back("first");
        second.reset();  // its owner goes away mid-raise
    });
    second = e.Subscribe([&] { seen.push_back("second"); });
    std::optional<Subscription> added;
    Subscription adder = e.Subscribe([&] {
        if (!added) added = e.Subscribe([&] { seen.push_back("added"); });
    });
    e.Raise();
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    e.Raise();
    // The first raise ran only "first", since "second" was removed and "added" joined too late.
    // The second raise runs "first" again and then "added".
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    s.Unsubscribe();
    EXPECT_FALSE(s.Active());
}

TEST(Event, CopiesStartWithoutSubscribers) {
    struct Holder { Event<int> changed; };
    Holder a;
    int calls = 0;
    Subscription s = a.changed.Subscribe([&](int) { ++calls; });
    Holder b = a;
    b.changed.Raise(1);
    a.changed.Raise(1);
    EXPECT_EQ(calls, 1);
}

TEST(Event, SubscribingFromAnotherThreadWhileRaising) {
    Event<> e;
    std::atomic<int> calls{0};
    std::vector<Subscription> subs;
    std::thread t([&] {
        // Only this thread touches subs until the join, so the vector itself needs no lock.
        for (int i = 0; i < 200; ++i) subs.push_back(e.Subscribe([&] { ++calls; }));
    });
    for (int i = 0; i < 200; ++i) e.Raise();
    t.join();
    // How many handlers each racing raise reached depends on timing, so the count restarts once
    // all 200 subscriptions are in place.
    calls = 0;
    e.Raise();
    EXPECT_EQ(calls.load(), 200);
}

}  // namespace
