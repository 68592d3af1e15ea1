/*
 * Covers the life of a tween from creation to its inert handle: start value, delay, ease, loops,
 * callbacks, and ending by itself, by Kill or by Complete. Tweens are set up through chained
 * calls, simulated frames move them, and values and noted events are compared along the way.
 * Values in mid-flight are compared with a tolerance, while finished tweens must sit exactly on
 * their end value, so runs go a little past the nominal duration. Tweens that capture locals have
 * to end before those locals go out of scope.
 */
#include "engine/tween/TweenFixture.h"

#include "engine/Time.h"

using namespace Engine;

using TweenTest = TweenFixture;

TEST_F(TweenTest, MovesFromTheStartValueToTheEndWithTheEase)
{
    transform.SetAnchoredPosition({10, 20});
    Tween linear = Tweens::AnchorPos(transform, {110, 220}, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(x(), 60.0f, 0.01f);
    EXPECT_NEAR(transform.anchoredPosition().y, 120.0f, 0.01f);
    Run(0.6);
    EXPECT_EQ(transform.anchoredPosition(), Vector2(110, 220));
    EXPECT_FALSE(linear.IsActive());

    // No ease named: the default (out-quadratic) is three quarters of the way at half time.
    transform.SetLocalRotation(0);
    // Out-quadratic at half time gives 1 - (1 - 0.5)² = 0.75, so 30 of the 40 degrees.
    Tweens::Rotate(transform, 40, 1.0f);
    Run(0.5);
    EXPECT_NEAR(transform.localRotation(), 30.0f, 0.05f);
}

TEST_F(TweenTest, EveryTransformShortcutReachesItsEnd)
{
    transform.SetAnchoredPosition({1, 2});
    Tweens::Scale(transform, 1.5f, 0.2f);
    // The single-axis shortcuts must leave the other axis alone: x stays 1 here, and y stays -9
    // when x is moved to 7 below.
    Tweens::AnchorPosY(transform, -9.0f, 0.2f);
    Tweens::Rotate(transform, 3.0f, 0.2f);
    Run(0.25);
    EXPECT_EQ(transform.localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(transform.anchoredPosition(), Vector2(1, -9)); // x untouched
    EXPECT_EQ(transform.localRotation(), 3.0f);

    Tweens::AnchorPosX(transform, 7.0f, 0.2f);
    Tweens::Scale(transform, Vector3(0.9f, 0.8f, 1.0f), 0.2f);
    Run(0.25);
    EXPECT_EQ(transform.anchoredPosition(), Vector2(7, -9));
    EXPECT_EQ(transform.localScale(), Vector3(0.9f, 0.8f, 1.0f));
}

TEST_F(TweenTest, CallbacksRunOnceEachInOrder)
{
    int updates = 0;
    Tweens::Scale(transform, 2.0f, 0.1f)
        .OnStart(Note("start"))
        .OnUpdate([&] { ++updates; })
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Run(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    // Ten frames of 0.01 s fill the 0.1 s, the finishing frame included; the remaining 20 frames
    // add no update.
    EXPECT_EQ(updates, 10);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItsStartValueIsReadWhenItStarts)
{
    transform.SetAnchoredPosition({0, 0});
    Tweens::AnchorPosX(transform, 100, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start"));
    Run(0.3);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_TRUE(events.empty());
    transform.SetAnchoredPosition({50, 0}); // moved by someone else during the delay
    // At 0.6 s the tween has run for 0.1 s past its delay. It goes from the new 50 to 100, so it
    // shows 50 + 0.1 * 50 = 55, and 75 at 1.0 s. A start value read at creation would have given
    // 10 instead.
    Run(0.3);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_NEAR(x(), 55.0f, 0.01f);
    Run(0.4);
    EXPECT_NEAR(x(), 75.0f, 0.01f);
    Run(0.6);
    EXPECT_EQ(x(), 100.0f);
}

TEST_F(TweenTest, FromShowsTheStartAtOnce)
{
    // From(): from the value it was made with back to the current one.
    transform.SetLocalScale(Vector3::One());
    // From() swaps the ends, so the scale runs from 2 back to 1. The start value is written in the
    // call itself, before the delay or a frame.
    Tweens::Scale(transform, 2.0f, 0.2f).SetDelay(0.1f).From();
    EXPECT_EQ(scale(), 2.0f);
    Run(0.1);
    EXPECT_EQ(scale(), 2.0f); // still in the delay
    Run(0.25);
    EXPECT_EQ(scale(), 1.0f);

    // From(value): from the given value to the end.
    transform.SetAnchoredPosition({5, 0});
    Tweens::AnchorPosX(transform, 100, 0.2f).SetEase(Ease::Linear).From(50.0f);
    EXPECT_EQ(x(), 50.0f);
    Run(0.1);
    EXPECT_NEAR(x(), 75.0f, 0.01f);
    Run(0.15);
    EXPECT_EQ(x(), 100.0f);

    // A relative From() starts at current + offset.
    transform.SetAnchoredPosition({10, 0});
    // Current 10 plus the offset -30 gives the start of -20, and the tween returns to 10.
    Tweens::AnchorPosX(transform, -30, 0.2f).SetRelative().From();
    EXPECT_EQ(x(), -20.0f);
    Run(0.25);
    EXPECT_EQ(x(), 10.0f);
}

TEST_F(TweenTest, FromOfTheWrongKindIsIgnored)
{
    transform.SetAnchoredPosition({5, 0});
    // A Vector2 does not fit a tween of a single number. The call changes neither the value nor
    // the ends, and the tween runs from 5 to 100 as if From had not been called.
    Tween tween = Tweens::AnchorPosX(transform, 100, 0.2f).From(Vector2(1, 1));
    EXPECT_EQ(x(), 5.0f);
    Run(0.25);
    EXPECT_EQ(x(), 100.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart)
{
    transform.SetAnchoredPosition({5, 5});
    // The end is worked out when the delay is over: (1, 1) plus (10, -5) is (11, -4). Taken from
    // the position at creation it would have been (15, 0).
    Tweens::AnchorPos(transform, {10, -5}, 0.2f).SetRelative().SetDelay(0.1f);
    transform.SetAnchoredPosition({1, 1}); // the offset applies to the value at the start
    Run(0.35);
    EXPECT_EQ(transform.anchoredPosition(), Vector2(11, -4));
}

TEST_F(TweenTest, Loops)
{
    struct Case {
        LoopType type;
        int loops;
        float end;
    };
    // From 0 to 10.
    const Case cases[] = {
        {LoopType::Restart, 3, 10.0f},
        {LoopType::Yoyo, 2, 0.0f},
        {LoopType::Yoyo, 3, 10.0f},
        {LoopType::Incremental, 3, 30.0f},
    };
    for (const Case& c : cases) {
        // Names the failing case in one number: loop type in the tens, loop count in the units.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        events.clear();
        transform.SetAnchoredPosition({0, 0});
        Tween tween = Tweens::AnchorPosX(transform, 10, 0.1f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnStepComplete(Note("step"))
                          .OnComplete(Note("complete"));
        Run(0.15);
        // At 0.15 s each case is halfway through its second pass. Restart climbs from 0 again and
        // yoyo comes back down from 10, so both read 5; incremental goes on from 10 to 20 and
        // reads 15.
        const float second = c.type == LoopType::Yoyo ? 5.0f : c.type == LoopType::Incremental ? 15.0f : 5.0f;
        EXPECT_NEAR(x(), second, 0.01f); // halfway through the second pass
        Run(0.1 * c.loops);
        EXPECT_EQ(x(), c.end);
        EXPECT_FALSE(tween.IsActive());
        // Each pass ends with a step, the last one too, and the completion follows once after
        // them.
        std::vector<std::string> expected(static_cast<std::size_t>(c.loops), "step");
        expected.push_back("complete");
        EXPECT_EQ(events, expected);
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilStopped)
{
    transform.SetAnchoredPosition({0, 0});
    int steps = 0;
    Tween tween = Tweens::AnchorPosX(transform, 10, 0.1f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete(Note("complete"));
    // 100 whole passes of 0.1 s and half of the next. Passes counted from 0 go forward when even,
    // so pass 100 is climbing and stands at 5.
    Run(10.05);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(steps, 100);
    EXPECT_NEAR(x(), 5.0f, 0.01f);
    Run(0.03); // going up again in an even pass
    EXPECT_NEAR(x(), 8.0f, 0.01f);

    // Complete ends the current pass, here an even (forward) one.
    tween.Complete();
    EXPECT_EQ(x(), 10.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillLeavesTheValueAndCompleteJumpsToTheEnd)
{
    transform.SetAnchoredPosition({0, 0});
    Tween killed = Tweens::AnchorPosX(transform, 100, 1.0f).SetEase(Ease::Linear);
    killed.OnComplete(Note("killed complete")).OnKill(Note("killed kill"));
    Run(0.5);
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    Run(1.0);
    EXPECT_NEAR(x(), 50.0f, 0.01f);
    EXPECT_EQ(events, std::vector<std::string>{"killed kill"});

    events.clear();
    // Completed while five seconds of delay remain: the delay is skipped, and OnStart still comes
    // before OnComplete and OnKill.
    Tween completed = Tweens::Scale(transform, 3.0f, 1.0f).SetDelay(5.0f).OnStart(Note("start"));
    completed.OnComplete(Note("complete")).OnKill(Note("kill"));
    completed.Complete(); // never ran: starts and ends at once
    EXPECT_EQ(scale(), 3.0f);
    // The handle is already inert, so this Complete and the Kill(true) after it must add no
    // events.
    completed.Complete();
    completed.Kill(true);
    Run(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));

    // Kill(true) is Complete.
    events.clear();
    Tweens::Rotate(transform, 90.0f, 1.0f).OnComplete(Note("complete")).Kill(true);
    EXPECT_EQ(transform.localRotation(), 90.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe)
{
    transform.SetAnchoredPosition({0, 0});
    // Its own OnUpdate kills it on the third frame.
    int updates = 0;
    // Declared before it is assigned so that the callback can capture the handle by reference and
    // use it once the tween runs.
    Tween self;
    self = Tweens::AnchorPosX(transform, 100, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        if (++updates == 3)
            self.Kill();
    });
    self.OnComplete(Note("self complete")).OnKill(Note("self kill"));
    Run(0.1);
    EXPECT_EQ(updates, 3);
    // The value is written before OnUpdate runs, so the third frame's step to 3 is still seen. The
    // other seven frames change nothing.
    EXPECT_NEAR(x(), 3.0f, 0.01f);

    // Completing itself from OnStart, and another tween from its OnComplete.
    Tween other = Tweens::Scale(transform, 4.0f, 1.0f).OnComplete(Note("other complete"));
    Tween first;
    // One frame carries the whole chain: starting completes this tween at 10 degrees, and its
    // OnComplete then completes the other at scale 4. The Kill after that finds the other tween
    // already ended and does nothing.
    first = Tweens::Rotate(transform, 10.0f, 1.0f).OnStart([&] { first.Complete(); }).OnComplete([&] {
        events.push_back("first complete");
        other.Complete();
        other.Kill();
    });
    // A tween made while tweens update (here from a kill callback) waits for the next frame.
    Tween later;
    first.OnKill([&] { later = Tweens::AnchorPosY(transform, 50, 0.1f).SetEase(Ease::Linear); });
    Frame(0.02);
    // The new tween has not moved y in the frame that made it. The next frame gives it 0.05 s of
    // its 0.1 s, half the way to 50.
    EXPECT_EQ(transform.localRotation(), 10.0f);
    EXPECT_EQ(scale(), 4.0f);
    EXPECT_EQ(transform.anchoredPosition().y, 0.0f);
    EXPECT_TRUE(later.IsActive());
    Frame(0.05);
    EXPECT_NEAR(transform.anchoredPosition().y, 25.0f, 0.01f);
    EXPECT_EQ(events, (std::vector<std::string>{"self kill", "first complete", "other complete"}));
}

TEST_F(TweenTest, ScaledAndUnscaledTime)
{
    transform.SetAnchoredPosition({0, 0});
    Tween scaled = Tweens::AnchorPosX(transform, 100, 1.0f).SetEase(Ease::Linear);
    Dial& dial = box.AddComponent<Dial>();
    Tweens::To([&] { return dial.value; }, [&](float v) { dial.value = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale()
        .SetTarget(&dial);
    // At scale 0 the transform stands still while the dial, which ignores the scale, gets to 5. At
    // scale 0.5, half a second counts as 0.25 s for the transform, giving 25, and the dial
    // finishes its full second.
    Time::SetTimeScale(0.0f);
    Run(0.5);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_NEAR(dial.value, 5.0f, 0.01f);
    Time::SetTimeScale(0.5f);
    Run(0.5);
    EXPECT_NEAR(x(), 25.0f, 0.01f);
    EXPECT_EQ(dial.value, 10.0f);
    EXPECT_TRUE(scaled.IsActive());
}

TEST_F(TweenTest, GenericValues)
{
    Vector2 point{0, 0};
    Vector3 size{1, 1, 1};
    Color tint = Color::White();
    // No target is set, so nothing would end these tweens along with the locals they write to.
    // They finish at 0.2 s, well before the test returns.
    Tweens::To([&] { return point; }, [&](Vector2 v) { point = v; }, Vector2(4, -4), 0.2f).SetEase(Ease::Linear);
    Tweens::To([&] { return size; }, [&](Vector3 v) { size = v; }, Vector3(3, 3, 3), 0.2f).SetEase(Ease::Linear);
    Tweens::To([&] { return tint; }, [&](Color v) { tint = v; }, Color(0, 0, 0, 0), 0.2f).SetEase(Ease::Linear);
    Run(0.1);
    EXPECT_NEAR(point.x, 2.0f, 1e-3f);
    EXPECT_NEAR(point.y, -2.0f, 1e-3f);
    EXPECT_NEAR(size.z, 2.0f, 1e-3f);
    EXPECT_NEAR(tint.g, 0.5f, 1e-3f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-3f);
    Run(0.15);
    EXPECT_EQ(point, Vector2(4, -4));
    EXPECT_EQ(size, Vector3(3, 3, 3));
    EXPECT_EQ(tint, Color(0, 0, 0, 0));
}

TEST_F(TweenTest, PunchShakesAndComesBack)
{
    transform.SetLocalRotation(5.0f);
    // Start far outside the possible range, so the first update replaces both.
    float highest = -1e9f, lowest = 1e9f;
    Tween punch = Tweens::PunchRotation(transform, 10.0f, 0.8f, 10, 1.0f).OnUpdate([&] {
        highest = std::max(highest, transform.localRotation());
        lowest = std::min(lowest, transform.localRotation());
    });
    // Finer frames than the usual 0.01 s, so that the recorded extremes come close to the real
    // peaks of the swing.
    Run(0.85, 0.002);
    EXPECT_EQ(transform.localRotation(), 5.0f);
    EXPECT_FALSE(punch.IsActive());
    EXPECT_GT(highest, 5.0f + 9.0f);
    EXPECT_LE(highest, 5.0f + 10.0f);
    EXPECT_LT(lowest, 5.0f - 8.0f);

    // No elasticity: it never swings past the rest value. Out of range counts as the nearest limit.
    auto extremes = [&](float elasticity) {
        transform.SetLocalScale(Vector3::One());
        float low = 1e9f, high = -1e9f;
        // The callback writes to locals of this lambda, so the run below has to outlast the 0.8 s
        // punch before they go.
        Tweens::PunchScale(transform, Vector3(0.5f, 0.5f, 0.0f), 0.8f, 10, elasticity).OnUpdate([&] {
            low = std::min(low, scale());
            high = std::max(high, scale());
        });
        Run(0.85, 0.002);
        EXPECT_EQ(scale(), 1.0f);
        return std::pair{low, high};
    };
    EXPECT_GE(extremes(0.0f).first, 1.0f);
    // An elasticity of 20 is taken as 1. Both runs use the same frames, so even the recorded
    // extremes match exactly.
    EXPECT_EQ(extremes(20.0f), extremes(1.0f));

    transform.SetAnchoredPosition({3, 4});
    Tween shove = Tweens::PunchAnchorPos(transform, {0, 20}, 0.4f, 4, 0.5f);
    EXPECT_TRUE(shove.IsActive());
    // Early in the first swing: y has already left 4 in the direction of the punch, and x has no
    // part in it.
    Run(0.03);
    EXPECT_GT(transform.anchoredPosition().y, 4.0f);
    EXPECT_EQ(x(), 3.0f);
    Run(0.4);
    EXPECT_EQ(transform.anchoredPosition(), Vector2(3, 4));
    EXPECT_FALSE(shove.IsActive());
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay)
{
    Tween call = Tweens::DelayedCall(0.3f, Note("call"));
    // Same delay as the first call but killed at 0.2 s, so only the first is noted at 0.35 s.
    Tween cancelled = Tweens::DelayedCall(0.3f, Note("cancelled"));
    Run(0.2);
    cancelled.Kill();
    EXPECT_TRUE(events.empty());
    Run(0.15);
    EXPECT_EQ(events, std::vector<std::string>{"call"});
    Run(1.0);
    EXPECT_EQ(events, std::vector<std::string>{"call"});
    EXPECT_FALSE(call.IsActive());

    // Unscaled, it runs through a paused time scale.
    Tweens::DelayedCall(0.1f, Note("unscaled")).SetIgnoreTimeScale();
    // Scaled time stands still from here on, so only a call that ignores the scale can come due.
    Time::SetTimeScale(0.0f);
    Run(0.15);
    EXPECT_EQ(events.back(), "unscaled");
}

TEST_F(TweenTest, HandlesToEndedTweensAreInert)
{
    Tween ended = Tweens::Scale(transform, 2.0f, 0.1f);
    Run(0.2);
    // Its slot is reused by the next tween; the old handle must not reach it.
    Tween next = Tweens::AnchorPosX(transform, 100.0f, 1.0f).OnKill(Note("next kill"));
    ended.Kill();
    ended.Complete();
    // If the old handle still reached the slot, the new tween would loop forever and get a foreign
    // callback.
    ended.SetLoops(-1).OnComplete(Note("ended complete"));
    EXPECT_FALSE(ended.IsActive());
    EXPECT_TRUE(next.IsActive());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill();

    // A handle that outlives its runtime.
    Tween orphan;
    {
        // Gone at the end of the block, tweens included. The handle outside must then report
        // inactive and accept a Kill without effect.
        Runtime other;
        SceneObject& object = other.CreateObject("Other");
        orphan = Tweens::Scale(object.rectTransform(), 2.0f, 1.0f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill();
}

TEST_F(TweenTest, ManySimultaneousTweensAllFinishAndTheirSlotsAreReused)
{
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 600; ++i)
        objects.push_back(&runtime.CreateObject("Item " + std::to_string(i)));
    int completed = 0;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 600; ++i) {
            RectTransform& item = objects[static_cast<std::size_t>(i)]->rectTransform();
            item.SetAnchoredPosition({0, 0});
            // Durations of 0.1 to 0.149 s and delays of up to 0.006 s make the tweens end at
            // different times and out of making order. All are done by 0.155 s, inside the 0.2 s
            // run, so each round must begin again with exactly 600 active.
            Tweens::AnchorPosX(item, static_cast<float>(i), 0.1f + 0.001f * static_cast<float>(i % 50))
                .SetDelay(0.001f * static_cast<float>(i % 7))
                .OnComplete([&] { ++completed; });
        }
        EXPECT_EQ(tweens().activeCount(), 600);
        Run(0.2);
        EXPECT_EQ(tweens().activeCount(), 0);
        for (int i = 0; i < 600; ++i)
            ASSERT_EQ(objects[static_cast<std::size_t>(i)]->rectTransform().anchoredPosition().x, static_cast<float>(i));
    }
    EXPECT_EQ(completed, 1800);
}
