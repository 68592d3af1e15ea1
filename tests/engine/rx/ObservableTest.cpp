/*
 * Pins down the contract of the push streams that other code builds on: who hears a value, when a
 * subscription ends, and what happens when callbacks change the set of listeners. Values pushed
 * into a Subject or set on a ReactiveProperty travel synchronously through any operators to the
 * callbacks, so the tests can compare results right after the push. Subscriptions are handles that
 * cut this path when disposed, alone or as a group.
 */
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Engine::Rx;

namespace {

TEST(SubjectTest, DeliversToEveryLiveObserverInOrder)
{
    Subject<int> subject;
    std::vector<std::string> seen;
    Subscription a = subject.Subscribe([&](const int& v) { seen.push_back("a" + std::to_string(v)); });
    Subscription b = subject.Subscribe([&](const int& v) { seen.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    a.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_TRUE(subject.HasObservers());
    b.Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectTest, DisposingInsideACallbackIsSafeAndImmediate)
{
    Subject<int> subject;
    std::vector<std::string> seen;
    // Declared ahead of the callbacks, which dispose and assign these handles by reference.
    Subscription first, second, late;
    first = subject.Subscribe([&](const int& v) {
        seen.push_back("first" + std::to_string(v));
        first.Dispose();
        second.Dispose(); // not yet called for this value: it must not be
        // An observer added while 1 is being delivered does not get that 1; it starts with 2, when
        // it is the last one left.
        late = subject.Subscribe([&](const int& w) { seen.push_back("late" + std::to_string(w)); });
    });
    second = subject.Subscribe([&](const int& v) { seen.push_back("second" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"first1", "late2"}));
}

TEST(SubjectTest, CompletionEndsEverySubscriptionAndLateOnesAtOnce)
{
    Subject<int> subject;
    int completed = 0;
    int values = 0;
    const Subscription early = subject.Subscribe([&](const int&) { ++values; }, [&] { ++completed; });
    subject.OnCompleted();
    // Ignored, since the subject has completed. The subscription below still gets its completion,
    // during the Subscribe call itself, which makes two.
    subject.OnNext(1);
    const Subscription late = subject.Subscribe([&](const int&) { ++values; }, [&] { ++completed; });
    EXPECT_EQ(values, 0);
    EXPECT_EQ(completed, 2);
}

TEST(SubjectTest, ObservablesOfAGoneSubjectNeverEmit)
{
    // The optional lets the subject die before the observable taken from it. Subscribing
    // afterwards must give neither a value nor a completion.
    std::optional<Subject<int>> subject(std::in_place);
    Observable<int> stream = subject->AsObservable();
    subject.reset();
    bool called = false;
    const Subscription after = stream.Subscribe([&](const int&) { called = true; }, [&] { called = true; });
    EXPECT_FALSE(called);
}

TEST(ObservableTest, OperatorsFilterTakeAndSkip)
{
    Subject<int> subject;
    std::vector<int> even, first, skipped;
    int firstCompleted = 0;
    const Subscription evens = subject.AsObservable().Where([](const int& v) { return v % 2 == 0; }).Subscribe([&](const int& v) { even.push_back(v); });
    // First comes after the filter, so it takes 2, the first value above 1, and completes with it;
    // 3, 4 and 5 no longer reach it.
    const Subscription firstBig = subject.AsObservable().Where([](const int& v) { return v > 1; }).First().Subscribe(
        [&](const int& v) { first.push_back(v); }, [&] { ++firstCompleted; });
    const Subscription skipping = subject.AsObservable().Skip(2).Subscribe([&](const int& v) { skipped.push_back(v); });
    for (int v = 1; v <= 5; ++v)
        subject.OnNext(v);
    EXPECT_EQ(even, (std::vector<int>{2, 4}));
    EXPECT_EQ(first, std::vector<int>{2});
    EXPECT_EQ(firstCompleted, 1);
    EXPECT_EQ(skipped, (std::vector<int>{3, 4, 5}));
}

TEST(ObservableTest, DisposingAnOperatorChainReleasesItsSource)
{
    Subject<int> subject;
    // Both operators let everything through, so what matters is that disposing the outermost
    // handle travels back through them to the subject. Otherwise the subject would keep an
    // observer nobody listens to.
    Subscription chain = subject.AsObservable().Where([](const int&) { return true; }).Skip(0).Subscribe([](const int&) {});
    EXPECT_TRUE(subject.HasObservers());
    chain.Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

TEST(ObservableTest, ReturnAnswersAtOnce)
{
    std::vector<bool> answers;
    bool completed = false;
    // Value and completion both arrive before Subscribe returns.
    const Subscription answer = Observable<bool>::Return(true).Subscribe([&](const bool& v) { answers.push_back(v); }, [&] { completed = true; });
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(completed);
}

TEST(ReactivePropertyTest, ReportsTheCurrentValueThenEveryChange)
{
    ReactiveProperty<bool> ready(false);
    std::vector<bool> all, changes;
    // Subscribing to the property itself replays the current false, while ObserveChanges starts
    // with the first real change. That leading false is the whole difference between the two
    // lists.
    const Subscription values = ready.Subscribe([&](const bool& v) { all.push_back(v); });
    const Subscription changing = ready.ObserveChanges().Subscribe([&](const bool& v) { changes.push_back(v); });
    ready.SetValue(false); // unchanged: nothing
    ready.SetValue(true);
    ready.SetValue(true);
    ready.SetValue(false);
    EXPECT_EQ(all, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ready.Value());
}

TEST(ReactivePropertyTest, AListenerMayChangeTheValueAgain)
{
    ReactiveProperty<int> value(0);
    std::vector<int> seen;
    const Subscription listening = value.ObserveChanges().Subscribe([&](const int& v) {
        seen.push_back(v);
        // The nested SetValue calls this listener again with 2, where the condition fails and the
        // recursion ends. The outer call must not write 1 back afterwards.
        if (v == 1)
            value.SetValue(2);
    });
    value.SetValue(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(value.Value(), 2);
}

TEST(ReactivePropertyTest, ACopyHasTheValueButNotTheListeners)
{
    ReactiveProperty<int> original(3);
    int heard = 0;
    const Subscription listening = original.ObserveChanges().Subscribe([&](const int&) { ++heard; });
    // The copy starts with 3 and no listeners, so setting it to 4 reaches neither the original's
    // value nor its listener.
    ReactiveProperty<int> copy(original);
    EXPECT_EQ(copy.Value(), 3);
    copy.SetValue(4);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(original.Value(), 3);
}

TEST(CompositeDisposableTest, DisposesEveryMemberAndLateAdditionsAtOnce)
{
    Subject<int> subject;
    int calls = 0;
    CompositeDisposable group;
    group.Add(subject.Subscribe([&](const int&) { ++calls; }));
    group.Add(subject.Subscribe([&](const int&) {
        ++calls;
        // Both members have counted the 1 by now, giving 2. The group also disposes the
        // subscription whose callback is running, and the next value reaches nobody.
        group.Dispose(); // from inside a member's callback
    }));
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(group.isDisposed());

    Subscription late = subject.Subscribe([&](const int&) { ++calls; });
    // A disposed group does not store the newcomer but disposes it, so 3 goes uncounted and the
    // count stays 0.
    group.Add(std::move(late));
    subject.OnNext(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(group.count(), 0u);
}

TEST(CompositeDisposableTest, ClearKeepsItUsable)
{
    Subject<int> subject;
    int calls = 0;
    CompositeDisposable group;
    group.Add(subject.Subscribe([&](const int&) { ++calls; }));
    // Clear disposes the first member yet leaves the group open. Were the member still live the
    // count would be 2; were the group disposed it would be 0.
    group.Clear();
    group.Add(subject.Subscribe([&](const int&) { ++calls; }));
    subject.OnNext(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(group.isDisposed());
}

} // namespace
