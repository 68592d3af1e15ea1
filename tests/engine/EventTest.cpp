/*
 * Tests the event type that the engine's objects use to call each other. A listener is held either
 * by a Subscription, which ends it when disposed of or destroyed, or by an owning component, whose
 * disabling or destruction ends it. Most tests append to a string in their listeners, so a single
 * comparison shows who was called, how often and in what order. The last test covers events whose
 * listeners belong to the current Runtime.
 */
#include "engine/ComponentOf.h"
#include "engine/Event.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Engine::Event;
using Engine::Runtime;
using Engine::Subscription;

TEST(EventTest, RaisesListenersInTheOrderTheyWereAdded)
{
    Event<> event;
    event.Raise();
    std::string calls;
    Subscription a = event.Subscribe([&] { calls += "a"; });
    Subscription b = event.Subscribe([&] { calls += "b"; });
    Subscription c = event.Subscribe([&] { calls += "c"; });
    event.Raise();
    b.Dispose();
    event.Raise();
    // "abc" from the first full raise, then "ac" once b is disposed of; the raise before any
    // subscription added nothing.
    EXPECT_EQ(calls, "abcac");
    EXPECT_EQ(event.listenerCount(), 2u);
}

TEST(EventTest, ChangesDuringARaiseAreSafe)
{
    Event<> event;
    std::string calls;
    // Declared ahead of the listeners because the first one captures them by reference and assigns
    // `fourth` while it runs.
    Subscription first, second, third, fourth;
    // The first listener removes itself and the second, and adds a fourth.
    first = event.Subscribe([&] {
        // The listener goes on using its captures after disposing of itself, so the event must
        // keep the function alive until it returns.
        calls += "1";
        first.Dispose();
        second.Dispose();
        fourth = event.Subscribe([&] { calls += "4"; });
    });
    second = event.Subscribe([&] { calls += "2"; });
    third = event.Subscribe([&] { calls += "3"; });
    event.Raise();
    // The second is dropped before its turn, and the fourth waits for the next raise because it
    // was added during this one. That next raise adds "34".
    EXPECT_EQ(calls, "13");
    event.Raise();
    EXPECT_EQ(calls, "1334");
}

TEST(EventTest, ASubscriptionEndsWhenItGoesAndOutlivesItsEventSafely)
{
    auto event = std::make_unique<Event<int>>();
    int sum = 0;
    {
        const Subscription scoped = event->Subscribe([&](int value) { sum += value; });
        event->Raise(2);
        EXPECT_TRUE(scoped.active());
    }
    // The subscription ended with the block above, so this 3 is not added and the sum stays 2.
    event->Raise(3);
    EXPECT_EQ(sum, 2);

    Subscription moved = event->Subscribe([&](int value) { sum += value * 10; });
    // Moving hands the listener over without ending it: the raise of 1 adds 10 once, from 2 to 12.
    Subscription holder = std::move(moved);
    event->Raise(1);
    EXPECT_EQ(sum, 12);
    event.reset();
    EXPECT_FALSE(holder.active());
    holder.Dispose(); // nothing left to end: harmless
}

class Listener final : public Engine::ComponentOf<Listener> {
public:
    std::string* calls = nullptr;
    std::string tag;
    void Listen(const Event<>& event)
    {
        // Subscribes with the component as owner, so there is no Subscription to keep: the
        // listener ends when the component is disabled or destroyed.
        event.Subscribe(*this, [this] { *calls += tag; });
    }
};

struct OwnedListeners : ::testing::Test {
    Runtime runtime;
    Event<> event;
    std::string calls;
    Listener& Make(const std::string& tag)
    {
        auto& listener = runtime.CreateObject(tag).AddComponent<Listener>();
        listener.calls = &calls;
        listener.tag = tag;
        listener.Listen(event);
        return listener;
    }
};

TEST_F(OwnedListeners, AListenerWhoseOwnerIsDestroyedDuringARaiseIsNotCalled)
{
    // The killer captures this pointer by reference, so it can be set after the killer has
    // subscribed but before the raise.
    Listener* doomed = nullptr;
    const Subscription killer = event.Subscribe([&] {
        calls += "k";
        runtime.Destroy(doomed->gameObject()); // outside a frame: gone at once
    });
    // Subscribed after the killer, so the raise reaches it after its owner went.
    doomed = &Make("b");
    Listener& late = Make("c");
    event.Raise();
    EXPECT_EQ(calls, "kc");
    EXPECT_EQ(runtime.roots().size(), 1u);
    EXPECT_EQ(&runtime.roots().front()->GetComponent<Listener>()->gameObject(), &late.gameObject());
}

TEST_F(OwnedListeners, DisablingTheOwnerEndsItsSubscriptionsEvenMidRaise)
{
    Listener& first = Make("a");
    Listener* second = nullptr;
    const Subscription switcher = event.Subscribe([&] { second->gameObject().SetActive(false); });
    second = &Make("b");
    event.Raise();
    // The order is a, the switcher, b. The switcher disables b's object before its turn, so only a
    // is heard.
    EXPECT_EQ(calls, "a");
    second->gameObject().SetActive(true); // a view listens again when it subscribes on enable, not before
    event.Raise();
    EXPECT_EQ(calls, "aa");
    first.SetEnabled(false);
    event.Raise();
    EXPECT_EQ(calls, "aa");
    EXPECT_EQ(event.listenerCount(), 1u); // only the switcher
}

// Counts living copies. Declaring the copy constructor leaves no implicit move constructor, so a
// move also copies and the count stays right however the listener is passed around.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted&) { ++alive; }
    ~Counted() { --alive; }
};

Event<int> OnClassWide{Engine::kClassWide};

TEST(EventTest, ClassWideListenersLiveInTheRuntimeAndGoWithIt)
{
    int heard = 0;
    {
        Runtime first;
        // The token lives inside the listener, so `alive` tells whether the listener itself still
        // exists.
        const Subscription kept = OnClassWide.Subscribe([&heard, token = Counted()](int value) { heard += value; });
        OnClassWide.Raise(1);
        EXPECT_EQ(Counted::alive, 1);
        Runtime nested; // the current one now: it has no listeners of its own
        OnClassWide.Raise(10);
        EXPECT_EQ(OnClassWide.listenerCount(), 0u);
    }
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Counted::alive, 0) << "the listener went with its runtime";
    OnClassWide.Raise(100); // no runtime: nothing to call
    Runtime next;
    EXPECT_EQ(OnClassWide.listenerCount(), 0u);
    OnClassWide.Raise(1000);
    // Had the listener survived into the new runtime, this would be 1001.
    EXPECT_EQ(heard, 1);
}

} // namespace
