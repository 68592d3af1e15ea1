#include "engine/tween/TweenFixture.h"

using namespace Engine;

using TweenTargetTest = TweenFixture;

namespace {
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
    EXPECT_EQ(Tweens::Kill(&transform), 2);
    EXPECT_FALSE(spin.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(&transform));
    EXPECT_EQ(events, std::vector<std::string>{"spin kill"});
    Run(1.0);
    EXPECT_NEAR(x(), 50.0f, 0.01f);
    EXPECT_NEAR(dial.value, 5.0f, 0.01f);
    EXPECT_EQ(other.rectTransform().localScale().x, 2.0f);
    EXPECT_FALSE(elsewhere.IsActive());
    EXPECT_EQ(Tweens::Kill(static_cast<SceneObject*>(nullptr)), 0);
}

TEST_F(TweenTargetTest, TheSceneObjectStandsForItsTransformAndComponents)
{
    Dial& dial = box.AddComponent<Dial>();
    Tweens::Scale(transform, 2.0f, 1.0f);
    DialTo(dial, 10, 1.0f);
    Tweens::DelayedCall(0.5f, Note("call")).SetTarget(&box);
    Tweens::DelayedCall(0.5f, Note("untargeted"));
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
    DialTo(dial, 10, 1.0f).SetDelay(3.0f).OnComplete([&] { ++completes; });
    Run(0.3);
    EXPECT_EQ(Tweens::Complete(&box), 3);
    EXPECT_EQ(x(), 100.0f);
    EXPECT_EQ(scale(), 1.0f); // an even number of yoyo passes ends at the start
    EXPECT_EQ(dial.value, 10.0f);
    EXPECT_EQ(completes, 3);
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
    EXPECT_EQ(Tweens::Complete(&transform), 1);
    EXPECT_EQ(other.rectTransform().localScale().x, 2.0f);
    EXPECT_EQ(scale(), 2.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}
