/*
 * Covers tweens addressed by what they animate instead of by handle. Tweens are put on a
 * transform, on a Dial component or inside a sequence, then ended by passing a target to
 * Tweens::Kill or Tweens::Complete, or by destroying the target. The returned counts, the noted
 * callbacks and the values left behind show which tweens were reached. A scene object covers its
 * transform and components, while a component or transform covers just its own tweens. Time moves
 * only when a test runs frames, so checks right after a call show its immediate effect.
 */
#include "engine/tween/TweenFixture.h"

using namespace Engine;

using TweenTargetTest = TweenFixture;

namespace {
// Getter and setter tweens reach the dial through plain lambdas, so SetTarget is what ties them to
// the component. The lambdas hold a reference, which means the tween must not run on after the
// dial is gone. Linear ease keeps the sums simple: towards 10 over one second, the dial reads 5
// after half a second.
Tween DialTo(Dial& dial, float end, float duration)
{
    return Tweens::To([&dial] { return dial.value; }, [&dial](float v) { dial.value = v; }, end, duration)
        .SetEase(Ease::Linear)
        .SetTarget(&dial);
}
} // namespace

TEST_F(TweenTargetTest, KillByTargetStopsOnlyThatTargetsTweens)
{
    SceneObject& other = runtime.CreateObject("Other");
    Dial& dial = box.AddComponent<Dial>();
    transform.SetAnchoredPosition({0, 0});
    Tween move = Tweens::AnchorPosX(transform, 100, 1.0f).SetEase(Ease::Linear).OnComplete(Note("move complete"));
    Tween spin = Tweens::Rotate(transform, 90, 1.0f).OnKill(Note("spin kill"));
    Tween turn = DialTo(dial, 10, 1.0f);
    Tween elsewhere = Tweens::Scale(other.rectTransform(), 2.0f, 1.0f);
    Run(0.5);

    EXPECT_TRUE(Tweens::IsTweening(&transform));
    EXPECT_EQ(Tweens::Kill(&dial), 1); // the component only
    EXPECT_FALSE(turn.IsActive());
    EXPECT_TRUE(move.IsActive());
    // Counts move and spin; the dial's tween went with the call before. Only spin notes its kill,
    // and move's OnComplete stays silent because a kill is not a completion.
    EXPECT_EQ(Tweens::Kill(&transform), 2);
    EXPECT_FALSE(spin.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(&transform));
    EXPECT_EQ(events, std::vector<std::string>{"spin kill"});
    Run(1.0);
    // Both values stay where the kill left them at 0.5 s: half of 100 and half of 10.
    EXPECT_NEAR(x(), 50.0f, 0.01f);
    EXPECT_NEAR(dial.value, 5.0f, 0.01f);
    EXPECT_EQ(other.rectTransform().localScale().x, 2.0f);
    EXPECT_FALSE(elsewhere.IsActive());
    // The cast gives the null a pointer type. A null target matches no tween and counts as 0.
    EXPECT_EQ(Tweens::Kill(static_cast<SceneObject*>(nullptr)), 0);
}

TEST_F(TweenTargetTest, TheSceneObjectStandsForItsTransformAndComponents)
{
    Dial& dial = box.AddComponent<Dial>();
    Tweens::Scale(transform, 2.0f, 1.0f);
    DialTo(dial, 10, 1.0f);
    Tweens::DelayedCall(0.5f, Note("call")).SetTarget(&box);
    Tweens::DelayedCall(0.5f, Note("untargeted"));
    // Three are the object's: the scale through its transform, the dial's through the component,
    // and the call aimed at the box itself. The call without a target belongs to nobody and still
    // fires at 0.5 s.
    EXPECT_EQ(Tweens::Kill(&box), 3);
    Run(0.6);
    EXPECT_EQ(events, std::vector<std::string>{"untargeted"});
}

TEST_F(TweenTargetTest, CompleteByTargetJumpsToTheEndAndFiresOnCompleteOnce)
{
    Dial& dial = box.AddComponent<Dial>();
    transform.SetAnchoredPosition({0, 0});
    int completes = 0;
    Tweens::AnchorPosX(transform, 100, 1.0f).OnComplete([&] { ++completes; });
    Tweens::Scale(transform, 3.0f, 1.0f).SetLoops(4, LoopType::Yoyo).OnComplete([&] { ++completes; });
    // Still in its delay when completed at 0.3 s; completing skips the rest of the wait and writes
    // the end value.
    DialTo(dial, 10, 1.0f).SetDelay(3.0f).OnComplete([&] { ++completes; });
    Run(0.3);
    EXPECT_EQ(Tweens::Complete(&box), 3);
    EXPECT_EQ(x(), 100.0f);
    EXPECT_EQ(scale(), 1.0f); // an even number of yoyo passes ends at the start
    EXPECT_EQ(dial.value, 10.0f);
    EXPECT_EQ(completes, 3);
    // Completed tweens are no longer active, so a second call finds none and runs no callback
    // again.
    EXPECT_EQ(Tweens::Complete(&box), 0);
    Run(1.0);
    EXPECT_EQ(completes, 3);
}

TEST_F(TweenTargetTest, TweensOfADestroyedObjectDieWithIt)
{
    SceneObject& child = box.CreateChild("Child");
    Dial& dial = child.AddComponent<Dial>();
    Tween grow = Tweens::Scale(child.rectTransform(), 2.0f, 1.0f).OnComplete(Note("scale complete"));
    Tween turn = DialTo(dial, 10.0f, 1.0f).OnKill(Note("dial kill"));
    Sequence sequence = Tweens::CreateSequence();
    // The child's tween would begin only after the 0.5 s interval, yet the sequence already
    // belongs to the child and ends with it, so its last callback never runs.
    sequence.AppendInterval(0.5f).Append(Tweens::AnchorPosX(child.rectTransform(), 10, 0.5f)).AppendCallback(Note("sequence callback"));
    Tween survivor = Tweens::Scale(transform, 0.5f, 1.0f);
    Run(0.1);

    // Destroyed from a tween callback, during the frame.
    Tweens::DelayedCall(0.05f, [&] { runtime.Destroy(child); });
    Run(0.1);
    EXPECT_FALSE(grow.IsActive());
    EXPECT_FALSE(turn.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(survivor.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"dial kill"});
    // Runs past the one second that the longest tweens needed, so a tween still alive would have
    // noted its completion by now. The box's own tween finishes at 0.5.
    Run(1.5); // sanitizers catch any write to the freed objects
    EXPECT_EQ(events, std::vector<std::string>{"dial kill"});
    EXPECT_EQ(scale(), 0.5f);
}

TEST_F(TweenTargetTest, TweensOfADestroyedComponentDieWithIt)
{
    Dial& dial = box.AddComponent<Dial>();
    Tween turn = DialTo(dial, 10.0f, 1.0f);
    Tween grow = Tweens::Scale(transform, 2.0f, 1.0f);
    Run(0.1);
    runtime.Destroy(dial);
    // No frame runs between the destroy and this check: destroying the component ends its tween at
    // once, while the transform's tween carries on.
    EXPECT_FALSE(turn.IsActive());
    EXPECT_TRUE(grow.IsActive());
    Run(1.0);
    EXPECT_EQ(scale(), 2.0f);
}

TEST_F(TweenTargetTest, ASequenceBelongsToTheTargetsOfItsTweens)
{
    SceneObject& other = runtime.CreateObject("Other");
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Tweens::Scale(other.rectTransform(), 2.0f, 0.2f)).Append(Tweens::Scale(transform, 2.0f, 0.2f));
    sequence.OnComplete(Note("complete"));
    EXPECT_TRUE(Tweens::IsTweening(&box));
    EXPECT_TRUE(Tweens::IsTweening(&other.rectTransform()));
    // The sequence counts as one, not once for each tween inside. Completing it through either
    // target finishes both parts, including the scale of the other object.
    EXPECT_EQ(Tweens::Complete(&transform), 1);
    EXPECT_EQ(other.rectTransform().localScale().x, 2.0f);
    EXPECT_EQ(scale(), 2.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(TweenTargetTest, KillByTargetStopsEveryOneOfManyTweensInMakingOrder)
{
    SceneObject& other = runtime.CreateObject("Other");
    Dial& dial = box.AddComponent<Dial>();
    // Made first, given a tween of the dial last: it is killed first all the same.
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Tweens::Scale(other.rectTransform(), 3.0f, 1.0f)).OnKill(Note("sequence"));
    std::vector<std::string> expected{"sequence"};
    std::vector<Tween> elsewhere;
    for (int i = 0; i < 300; ++i) {
        DialTo(dial, 100.0f, 1.0f).OnKill(Note("dial " + std::to_string(i)));
        expected.push_back("dial " + std::to_string(i));
        if (i % 3 == 0)
            elsewhere.push_back(Tweens::AnchorPosX(other.rectTransform(), 100.0f, 1.0f).SetEase(Ease::Linear));
    }
    // Joining a dial tween makes the sequence one of the dial's. With the 300 from the loop, the
    // kill then counts 301. The 100 tweens made for every third i belong to the other object and
    // stay active.
    sequence.Join(DialTo(dial, 50.0f, 1.0f));
    Run(0.5);
    const float stopped = dial.value;

    EXPECT_EQ(Tweens::Kill(&dial), 301);
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(Tweens::IsTweening(&dial));
    EXPECT_EQ(Tweens::Kill(&dial), 0);
    EXPECT_EQ(tweens().activeCount(), 100);
    Run(0.6);
    EXPECT_EQ(dial.value, stopped);
    EXPECT_EQ(other.rectTransform().anchoredPosition().x, 100.0f);
    for (const Tween& tween : elsewhere)
        EXPECT_FALSE(tween.IsActive());
    // The killed tweens note nothing more, even after the time at which they would have ended.
    EXPECT_EQ(events.size(), expected.size());
}

TEST_F(TweenTargetTest, CallbacksMayKillAndMakeTweensDuringAKillByTarget)
{
    SceneObject& other = runtime.CreateObject("Other");
    Dial& dial = box.AddComponent<Dial>();
    Tween later;
    // Order to expect: this callback notes "first", its nested kill notes "other", and then the
    // outer kill goes on to "second". The outer call returns 2, leaving out the other object's
    // tween and the one made here.
    DialTo(dial, 10.0f, 1.0f).OnKill([&] {
        events.push_back("first");
        Tweens::Kill(&other); // another target's, from inside the kill
        later = DialTo(dial, 20.0f, 1.0f); // the target's own, made meanwhile
    });
    Tween second = DialTo(dial, 10.0f, 1.0f).OnKill(Note("second"));
    Tween otherTween = Tweens::Scale(other.rectTransform(), 2.0f, 1.0f).OnKill(Note("other"));
    EXPECT_EQ(Tweens::Kill(&dial), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "other", "second"}));
    EXPECT_FALSE(otherTween.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(later.IsActive()) << "a tween made during the kill is not part of it";
    EXPECT_TRUE(Tweens::IsTweening(&dial));

    // From a frame's callbacks: the killed tweens made after the callback's own move no more.
    events.clear();
    Tweens::DelayedCall(0.05f, [&] { events.push_back("kills " + std::to_string(Tweens::Kill(&dial))); });
    Tween move = Tweens::To([&] { return dial.value; }, [&](float v) { dial.value = v; }, 100.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetTarget(&dial);
    // The start value is read when the tween starts, so setting the dial now makes it begin at 0.
    // It then gains 1 in each 0.01 s frame.
    dial.value = 0.0f;
    // Ended first so that it neither writes to the dial nor adds to the count the delayed call
    // reports. That call was made before move and so runs ahead of it in the fifth frame, leaving
    // the dial at 4.
    later.Kill();
    Run(0.05);
    EXPECT_EQ(events, std::vector<std::string>{"kills 1"});
    EXPECT_FALSE(move.IsActive());
    EXPECT_NEAR(dial.value, 4.0f, 0.01f) << "the fifth frame killed it before it moved";
}

TEST_F(TweenTargetTest, ASlotReusedAfterAKillBelongsOnlyToItsNewTarget)
{
    SceneObject& other = runtime.CreateObject("Other");
    RectTransform& elsewhere = other.rectTransform();
    Dial& dial = box.AddComponent<Dial>();
    Tween killed = DialTo(dial, 10.0f, 1.0f);
    EXPECT_EQ(Tweens::Kill(&dial), 1);
    // Takes over the slot of the killed tween. Neither the old target nor the old handle may reach
    // it, so its kill is noted just once, by its own handle below.
    Tween fresh = Tweens::AnchorPosX(elsewhere, 100.0f, 1.0f).SetEase(Ease::Linear).OnKill(Note("fresh kill"));
    EXPECT_EQ(Tweens::Kill(&dial), 0);
    EXPECT_FALSE(Tweens::IsTweening(&dial));
    killed.Kill();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(&elsewhere));
    fresh.Kill();

    // A tween killed out of its sequence: the tween made in its slot is not the sequence's.
    transform.SetAnchoredPosition({0, 0});
    elsewhere.SetAnchoredPosition({0, 0});
    Tween nested = Tweens::AnchorPosX(transform, 100.0f, 1.0f).SetEase(Ease::Linear);
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(nested).Join(Tweens::Scale(transform, 2.0f, 2.0f).SetEase(Ease::Linear));
    Run(0.2);
    nested.Kill();
    Tween reused = Tweens::AnchorPosX(elsewhere, 100.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(elsewhere.anchoredPosition().x, 50.0f, 0.01f) << "it keeps its own time";
    EXPECT_NEAR(x(), 20.0f, 0.01f);
    // Counts the sequence, still the transform's through the joined scale. The nested tween
    // stopped at 20 after 0.2 s; the scale, 0.7 s into its two seconds, stays at 1.35.
    EXPECT_EQ(Tweens::Kill(&transform), 1);
    EXPECT_TRUE(reused.IsActive()) << "killing the sequence leaves it alone";
    EXPECT_FALSE(Tweens::IsTweening(&transform));
    Run(0.5);
    EXPECT_EQ(elsewhere.anchoredPosition().x, 100.0f);
    EXPECT_NEAR(scale(), 1.35f, 0.01f);
    EXPECT_EQ(events, std::vector<std::string>{"fresh kill"});
}

TEST_F(TweenTargetTest, ARetargetedTweenBelongsToItsNewTarget)
{
    SceneObject& other = runtime.CreateObject("Other");
    Dial& dial = box.AddComponent<Dial>();
    // The second SetTarget replaces the dial as owner, although the lambdas still write to the
    // dial.
    Tween moved = DialTo(dial, 10.0f, 1.0f).SetTarget(&other);
    EXPECT_FALSE(Tweens::IsTweening(&dial));
    EXPECT_EQ(Tweens::Kill(&dial), 0);
    EXPECT_EQ(Tweens::Kill(&other), 1);
    EXPECT_FALSE(moved.IsActive());

    // Inside a sequence: the sequence goes with the new target.
    Tween nested = Tweens::Scale(other.rectTransform(), 2.0f, 1.0f);
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(nested);
    nested.SetTarget(&dial);
    EXPECT_EQ(Tweens::Kill(&other.rectTransform()), 0);
    EXPECT_TRUE(Tweens::IsTweening(&dial));
    EXPECT_EQ(Tweens::Kill(&box), 1) << "the dial's object stands for it";
    EXPECT_FALSE(sequence.IsActive());
}
