/*
 * Exercises Event from subscription to dispatch, with handlers given as lambdas or as an object
 * plus member function. Subscribe returns an id that the caller must hand back to Unsubscribe,
 * while Scoped returns a Subscription that removes its handler when it is reset, overwritten or
 * destroyed. Handlers write into a Calls list or a hit counter, so the tests see both who ran and
 * in which order. The later tests cover lifetimes and threads: events that are moved, destroyed
 * during their own dispatch, or changed while another thread invokes them.
 */
#include "engine/runtime/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Has two members of the same signature, so a match on the object or the type alone would pick the
// wrong subscription. The name prefix tells in the shared list which object was called.
struct Listener {
    std::string name;
    Calls* calls;

    void OnValue(int value) { calls->push_back(name + std::to_string(value)); }
    void OnOther(int value) { calls->push_back(name + "other" + std::to_string(value)); }
};

class Base {
public:
    virtual ~Base() = default;
};

class Tracker {
public:
    virtual ~Tracker() = default;
};

// Tracker sits at a different address than the whole object, as a component's second base would.
class Derived : public Base, public Tracker {
public:
    explicit Derived(int* hits) : _hits(hits) {}
    void OnValue(int) { ++*_hits; }

private:
    int* _hits;
};

TEST(EventTest, HandlersRunInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    Calls calls;
    for (const char* name : {"a", "b", "c"}) {
        event.Subscribe(
            [&calls, name](int n, const std::string& s) { calls.push_back(name + std::to_string(n) + s); });
    }
    event.Invoke(7, "x");
    EXPECT_EQ(calls, (Calls{"a7x", "b7x", "c7x"}));
    EXPECT_EQ(event.Count(), 3u);
    EXPECT_TRUE(event.HasSubscribers());
}

TEST(EventTest, ChangesDuringDispatchApplyFromTheNextInvoke) {
    Event<> event;
    Calls calls;
    // Declared before the lambdas, which capture them by reference and read them only once Invoke
    // runs. A default id is not valid, and the remover relies on that.
    SubscriptionId self, other, added;
    self = event.Subscribe([&] {
        calls.push_back("self");
        event.Unsubscribe(self);
    });
    event.Subscribe([&] {
        calls.push_back("remover");
        event.Unsubscribe(other);
        // The guard subscribes the extra handler only once, although the remover runs in both
        // invokes.
        if (!added.IsValid()) added = event.Subscribe([&] { calls.push_back("added"); });
    });
    other = event.Subscribe([&] { calls.push_back("other"); });

    event.Invoke();
    // "other" still runs although the remover has just unsubscribed it, and "added" does not run
    // yet: a dispatch keeps the handlers it started with.
    EXPECT_EQ(calls, (Calls{"self", "remover", "other"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"remover", "added"}));
}

TEST(EventTest, UnsubscribeByIdOnlyTouchesItsOwnEvent) {
    Event<> first, second;
    const SubscriptionId id = first.Subscribe([] {});
    second.Subscribe([] {});
    // Each event has handed out one id by now, so an id that merely counted within its own event
    // would match here and remove the wrong handler.
    EXPECT_FALSE(second.Unsubscribe(id));
    EXPECT_FALSE(second.Unsubscribe(SubscriptionId{}));
    EXPECT_TRUE(first.Unsubscribe(id));
    EXPECT_FALSE(first.Unsubscribe(id));
    EXPECT_FALSE(first.HasSubscribers());
    EXPECT_EQ(second.Count(), 1u);
}

TEST(EventTest, MemberUnsubscribeRemovesTheLastMatchingSubscription) {
    Event<int> event;
    Calls calls;
    Listener a{"a", &calls}, b{"b", &calls};
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnOther);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);

    // Of the first and fourth subscriptions the fourth goes. Had the first gone, the order below
    // would be aother1, b1, a1.
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnValue));
    event.Invoke(1);
    EXPECT_EQ(calls, (Calls{"a1", "aother1", "b1"}));

    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnValue));
    EXPECT_FALSE(event.Unsubscribe(&a, &Listener::OnValue));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, UnsubscribeAllRemovesOneObjectsMembersOnly) {
    Event<int> event;
    Calls calls;
    Listener a{"a", &calls}, b{"b", &calls};
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnOther);
    // A lambda belongs to no object, so UnsubscribeAll cannot match it and it stays.
    event.Subscribe([&](int) { calls.push_back("lambda"); });

    EXPECT_EQ(event.UnsubscribeAll(&a), 2u);
    EXPECT_EQ(event.UnsubscribeAll(&a), 0u);
    event.Invoke(2);
    EXPECT_EQ(calls, (Calls{"b2", "lambda"}));
}

TEST(EventTest, ObjectIsMatchedThroughAnyOfItsBases) {
    Event<int> event;
    int hits = 0;
    Derived derived(&hits);
    // Guards the premise: if both addresses were equal, the test would pass even with a plain
    // pointer comparison.
    ASSERT_NE(static_cast<const void*>(static_cast<Tracker*>(&derived)), static_cast<const void*>(&derived));
    event.Subscribe(&derived, &Derived::OnValue);
    event.Subscribe(&derived, &Derived::OnValue);
    // The object was subscribed as a Derived and is named here by its Tracker part, so matching
    // has to see through the differing addresses.
    EXPECT_TRUE(event.Unsubscribe(static_cast<Tracker*>(&derived), &Derived::OnValue));
    EXPECT_EQ(event.UnsubscribeAll(static_cast<Tracker*>(&derived)), 1u);
    event.Invoke(1);
    EXPECT_EQ(hits, 0);
}

TEST(EventTest, SubscriptionUnsubscribesWhenItGoes) {
    Event<> event;
    int hits = 0;
    {
        Subscription scoped = event.Scoped([&] { ++hits; });
        EXPECT_TRUE(scoped.IsActive());
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(event.HasSubscribers());

    Subscription first = event.Scoped([&] { hits += 10; });
    // The move hands the handler over without unsubscribing it; the source is left inactive.
    Subscription moved = std::move(first);
    EXPECT_FALSE(first.IsActive());
    // Assigning over an active Subscription first drops the handler it held. The invoke therefore
    // adds 100 to the earlier 1; 111 would mean that the old handler had survived.
    moved = event.Scoped([&] { hits += 100; });
    event.Invoke();
    EXPECT_EQ(hits, 101);

    moved.Reset();
    EXPECT_FALSE(moved.IsActive());
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, SubscriptionKnowsWhenItsHandlerIsGone) {
    Calls calls;
    Listener a{"a", &calls};
    // Outlives the event below on purpose, so that it still exists when its event is gone.
    Subscription kept;
    {
        Event<int> event;
        kept = event.Scoped(&a, &Listener::OnValue);
        event.Invoke(3);
        EXPECT_TRUE(kept.IsActive());
        event.Clear();
        EXPECT_FALSE(kept.IsActive());
        kept = event.Scoped(&a, &Listener::OnValue);
    }
    EXPECT_FALSE(kept.IsActive());
    // Resetting after the event's destruction must not reach into the dead event.
    kept.Reset();
    EXPECT_EQ(calls, (Calls{"a3"}));
}

TEST(EventTest, MovedEventTakesItsSubscribersAlong) {
    Event<> source;
    int hits = 0;
    Subscription scoped = source.Scoped([&] { ++hits; });
    Event<> target = std::move(source);
    // The moved-from event may still be invoked and calls nobody, so the single hit comes from the
    // target.
    source.Invoke();
    target.Invoke();
    EXPECT_EQ(hits, 1);
    // The Subscription was made by the source, yet it removes the handler from the target: it
    // follows the handlers, not the Event object.
    scoped.Reset();
    EXPECT_FALSE(target.HasSubscribers());
}

TEST(EventTest, HandlerMayDestroyTheEventItIsCalledFrom) {
    auto event = std::make_unique<Event<>>();
    int hits = 0;
    // Destroys the event in the middle of its own Invoke. The second handler still has to run, so
    // the dispatch may not depend on the Event object staying alive.
    event->Subscribe([&] { event.reset(); });
    event->Subscribe([&] { ++hits; });
    event->Invoke();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(event, nullptr);
}

TEST(EventTest, SubscribeAndUnsubscribeFromManyThreadsLoseNothing) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 100;
    Event<> event;
    std::atomic<int> calls{0};
    // Sized before the threads start, so the outer vector never reallocates and each thread
    // appends only to its own inner one.
    std::vector<std::vector<SubscriptionId>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) ids[t].push_back(event.Subscribe([&] { ++calls; }));
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(event.Count(), static_cast<std::size_t>(kThreads * kPerThread));

    threads.clear();
    std::atomic<bool> removing{true};
    // Keeps dispatching while the handlers are being removed, so Unsubscribe overlaps with running
    // invokes.
    std::thread invoker([&] {
        while (removing) event.Invoke();
    });
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Every second id goes: 50 of 100 per thread, which leaves 400 of the 800 handlers.
            for (int i = 0; i < kPerThread; i += 2) EXPECT_TRUE(event.Unsubscribe(ids[t][i]));
        });
    }
    for (std::thread& thread : threads) thread.join();
    removing = false;
    invoker.join();

    EXPECT_EQ(event.Count(), static_cast<std::size_t>(kThreads * kPerThread / 2));
    // The invoker has raised the count by an unknown amount. The reset is exact only because that
    // thread has been joined.
    calls = 0;
    event.Invoke();
    EXPECT_EQ(calls, kThreads * kPerThread / 2);
}

}  // namespace
}  // namespace engine
