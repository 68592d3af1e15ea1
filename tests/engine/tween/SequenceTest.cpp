/*
 * Builds sequences of tweens, intervals and callbacks, then steps time and checks values and
 * callback order at chosen moments. Append places an item at the end of the timeline, Join beside
 * the last one and Insert at a given time; loops, delays and nesting then stretch or repeat that
 * timeline. The tests also cover killing, completing and refusing tweens. Most check times fall
 * between two boundaries, so small rounding in the clock does not change which step is playing.
 */
#include "engine/tween/TweenFixture.h"

#include "support/LogCapture.h"

using namespace Engine;

using SequenceTest = TweenFixture;

namespace {
// Makes the value at a given moment simple proportion, so expected numbers can be worked out by
// hand.
Tween Linear(Tween tween) { return tween.SetEase(Ease::Linear); }
} // namespace

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnTheTimeline)
{
    transform.SetAnchoredPosition({0, 0});
    Sequence sequence = Tweens::CreateSequence();
    // The first move and the rotation both start at 0, the move back runs from 0.5 to 1 s, and the
    // scale from 0.25 to 0.75 s. At 0.2 s the rotation is therefore 0.2 / 0.25 of 50, which is 40.
    sequence.Append(Linear(Tweens::AnchorPosX(transform, 100, 0.5f)))
        .Join(Linear(Tweens::Rotate(transform, 50, 0.25f)))
        .Append(Linear(Tweens::AnchorPosX(transform, 0, 0.5f)))
        .Insert(0.25f, Linear(Tweens::Scale(transform, 2.0f, 0.5f)));
    Run(0.2);
    EXPECT_NEAR(x(), 40.0f, 0.01f);
    EXPECT_NEAR(transform.localRotation(), 40.0f, 0.01f);
    EXPECT_EQ(scale(), 1.0f);
    Run(0.3);
    EXPECT_NEAR(x(), 100.0f, 0.01f);
    EXPECT_EQ(transform.localRotation(), 50.0f);
    EXPECT_NEAR(scale(), 1.5f, 0.01f);
    Run(0.25);
    EXPECT_NEAR(x(), 50.0f, 0.01f); // the second move starts from where the first ended
    EXPECT_EQ(scale(), 2.0f);
    Run(0.3);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, IntervalsAndNestedDelaysShiftWhatFollows)
{
    transform.SetAnchoredPosition({0, 0});
    Sequence sequence = Tweens::CreateSequence();
    // Prepending shifts everything already placed by 0.1 s. The move then waits through 0.1 + 0.2
    // + its own 0.1 delay, runs from 0.4 to 0.6 s, and the callback follows at 0.6. At 0.45 s it
    // is a quarter done, so x is 2.5.
    sequence.AppendInterval(0.2f)
        .Append(Linear(Tweens::AnchorPosX(transform, 10, 0.2f)).SetDelay(0.1f))
        .AppendCallback(Note("callback"))
        .PrependInterval(0.1f);
    Run(0.35);
    EXPECT_EQ(x(), 0.0f);
    Run(0.1);
    EXPECT_NEAR(x(), 2.5f, 0.01f);
    EXPECT_TRUE(events.empty());
    Run(0.2);
    EXPECT_EQ(x(), 10.0f);
    EXPECT_EQ(events, std::vector<std::string>{"callback"});
}

TEST_F(SequenceTest, CallbacksRunInTimelineOrder)
{
    const auto build = [&] {
        Sequence sequence = Tweens::CreateSequence();
        sequence.OnStart(Note("sequence start")).OnComplete(Note("sequence complete")).OnKill(Note("sequence kill"));
        // Several items share a moment and must run in the order they were placed: at 0.1 s the
        // first tween completes, then "middle" runs, then the second tween starts. The inserted
        // callback is added late but belongs at 0.05 s.
        sequence.AppendCallback(Note("first"))
            .Append(Tweens::Scale(transform, 2.0f, 0.1f).OnStart(Note("a start")).OnComplete(Note("a complete")))
            .AppendCallback(Note("middle"))
            .Append(Tweens::Rotate(transform, 5.0f, 0.1f).OnStart(Note("b start")).OnComplete(Note("b complete")))
            .InsertCallback(0.05f, Note("inserted"))
            .AppendInterval(0.1f)
            .AppendCallback(Note("last"));
        return sequence;
    };
    // The returned handle is dropped at once; the sequence must play on without it.
    build();
    const std::vector<std::string> expected{"sequence start", "first",      "a start", "inserted",
                                            "a complete",     "middle",     "b start", "b complete",
                                            "last",           "sequence complete", "sequence kill"};
    Run(0.5);
    EXPECT_EQ(events, expected);

    // Completing at once runs the same callbacks in the same order.
    events.clear();
    transform.SetLocalScale(Vector3::One());
    // The rotation is already at 5 from the first run, so that tween changes nothing, yet its
    // start and complete callbacks must still fire.
    build().Complete();
    EXPECT_EQ(events, expected);
    EXPECT_EQ(scale(), 2.0f);
}

// The tutorial pulse: wait 1 s, scale up to 1.5 over 0.1 s, back to 1 over 0.3 s, for ever.
TEST_F(SequenceTest, EndlessRestartingPulse)
{
    int passes = 0;
    Sequence pulse = Tweens::CreateSequence();
    pulse.AppendInterval(1.0f)
        .Append(Linear(Tweens::Scale(transform, 1.5f, 0.1f)))
        .Append(Linear(Tweens::Scale(transform, 1.0f, 0.3f)));
    pulse.SetLoops(-1).OnStepComplete([&] { ++passes; });
    // One pass lasts 1.4 s, and the runs in the loop add up to the same. This small lead keeps the
    // checks 0.02 s past each pass boundary. In the first pass they fall at 0.95, 1.05, 1.2 and
    // 1.42 s: waiting, halfway up, a third of the way back, and just into the next wait.
    Run(0.02);
    for (int pass = 0; pass < 5; ++pass) {
        SCOPED_TRACE(pass);
        Run(0.93);
        EXPECT_EQ(scale(), 1.0f);
        Run(0.1);
        EXPECT_NEAR(scale(), 1.25f, 0.01f);
        Run(0.15);
        EXPECT_NEAR(scale(), 1.5f - 0.5f / 3.0f, 0.01f);
        Run(0.22);
        EXPECT_EQ(passes, pass + 1);
        EXPECT_EQ(scale(), 1.0f);
    }
    // Long frames cross a whole pass and still land in the right place.
    for (int i = 0; i < 9; ++i)
        Frame(0.3);
    // Five passes and the lead make 7.02 s, and nine long frames bring it to 9.72. Six passes take
    // 8.4, leaving 1.32 s: past the wait and the rise, which end at 1.1, by 0.22 s.
    EXPECT_EQ(passes, 6);
    EXPECT_NEAR(scale(), 1.5f - 0.5f * (0.22f / 0.3f), 0.01f); // 0.22 s into the way back
    // An endless sequence does not finish by itself, and its step callback refers to the local
    // counter.
    pulse.Kill();
    EXPECT_FALSE(Tweens::IsTweening(&transform));
}

TEST_F(SequenceTest, YoyoSequenceEndsWhereItBegan)
{
    transform.SetAnchoredPosition({0, 0});
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Linear(Tweens::AnchorPosX(transform, 10, 0.2f)))
        .Append(Linear(Tweens::AnchorPosX(transform, 30, 0.2f)))
        .AppendCallback(Note("end of forward pass"));
    // A forward pass takes 0.4 s and the second pass plays it in reverse. At 0.65 s it is 0.25 s
    // into the return, which matches 0.15 s forward, so x is 7.5. The callback sits at the turning
    // point and must fire once, not again on the way back.
    sequence.SetLoops(2, LoopType::Yoyo);
    Run(0.3);
    EXPECT_NEAR(x(), 20.0f, 0.01f);
    Run(0.15);
    EXPECT_NEAR(x(), 25.0f, 0.01f); // on the way back
    Run(0.2);
    EXPECT_NEAR(x(), 7.5f, 0.01f);
    Run(0.2);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"end of forward pass"});
}

TEST_F(SequenceTest, NestedSequencesAndLoopingTweensInside)
{
    transform.SetAnchoredPosition({0, 0});
    Sequence inner = Tweens::CreateSequence();
    inner.Append(Linear(Tweens::AnchorPosX(transform, 10, 0.1f))).Append(Linear(Tweens::AnchorPosX(transform, 0, 0.1f)));
    inner.SetLoops(2);
    Sequence outer = Tweens::CreateSequence();
    // The inner sequence fills 2 * 0.2 s and the yoyo scale 2 * 0.1 s, so one outer pass is 0.6 s.
    // At 0.65 s the outer sequence is 0.05 s into its second pass: x is 5 again and the scale is
    // back at 1.
    outer.Append(inner).Append(Linear(Tweens::Scale(transform, 2.0f, 0.1f)).SetLoops(2, LoopType::Yoyo));
    outer.SetLoops(2).OnStepComplete(Note("outer step"));
    Run(0.35);
    EXPECT_NEAR(x(), 5.0f, 0.01f); // second pass of the inner sequence
    Run(0.1);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_NEAR(scale(), 1.5f, 0.01f);
    Run(0.1);
    EXPECT_NEAR(scale(), 1.5f, 0.01f); // yoyo coming back
    EXPECT_TRUE(events.empty());
    Run(0.1);
    EXPECT_EQ(events, std::vector<std::string>{"outer step"});
    EXPECT_NEAR(x(), 5.0f, 0.01f); // the outer sequence started over
    EXPECT_EQ(scale(), 1.0f);
    Run(0.6);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweens)
{
    transform.SetAnchoredPosition({0, 0});
    Tween move = Linear(Tweens::AnchorPosX(transform, 100, 1.0f)).OnKill(Note("move kill"));
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(move).AppendCallback(Note("callback"));
    Run(0.5);
    EXPECT_TRUE(move.IsActive());
    sequence.Kill();
    EXPECT_FALSE(move.IsActive());
    Run(1.0);
    // Killing leaves the value where it stood at 0.5 s; it neither jumps to the end nor returns to
    // the start.
    EXPECT_NEAR(x(), 50.0f, 0.01f);
    EXPECT_EQ(events, std::vector<std::string>{"move kill"});
}

TEST_F(SequenceTest, ANestedTweenKilledOnItsOwnDropsOutAndTheRestPlaysOn)
{
    transform.SetAnchoredPosition({0, 0});
    Tween move = Linear(Tweens::AnchorPosX(transform, 100, 0.2f));
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(move).Append(Linear(Tweens::Scale(transform, 2.0f, 0.2f))).AppendCallback(Note("done"));
    sequence.SetDelay(0.1f);
    Run(0.05);
    EXPECT_EQ(x(), 0.0f); // the sequence's own delay
    Run(0.15);
    EXPECT_NEAR(x(), 50.0f, 0.01f);
    // The killed move keeps its place on the timeline. With the 0.1 s delay the scale still starts
    // at 0.3 s, so at 0.4 s it is halfway, at 1.5.
    move.Kill();
    Run(0.2);
    EXPECT_NEAR(x(), 50.0f, 0.01f);
    EXPECT_NEAR(scale(), 1.5f, 0.01f);
    Run(0.15);
    EXPECT_EQ(scale(), 2.0f);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(SequenceTest, CallbacksMayKillTheSequence)
{
    Sequence sequence = Tweens::CreateSequence();
    // The kill comes from inside the sequence's own step at 0.1 s. The callback due at that same
    // moment must not run, and the rotation must not start.
    sequence.Append(Tweens::Scale(transform, 2.0f, 0.1f).OnComplete([&] { sequence.Kill(); }))
        .AppendCallback(Note("after"))
        .Append(Tweens::Rotate(transform, 10.0f, 0.1f));
    Run(0.3);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(transform.localRotation(), 0.0f);

    Sequence self = Tweens::CreateSequence();
    // Completing from a callback at time 0 jumps over the rest, so one 0.01 s frame is enough for
    // the scale to reach 3.
    self.AppendCallback([&] { self.Complete(); }).Append(Tweens::Scale(transform, 3.0f, 0.1f));
    Frame(0.01);
    EXPECT_EQ(scale(), 3.0f);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(SequenceTest, RefusesTweensThatCannotJoin)
{
    LogCapture log;
    Tween running = Tweens::Scale(transform, 2.0f, 1.0f);
    Run(0.1);
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(running);          // already started
    sequence.Append(Tween());          // no tween
    Tween forever = Tweens::Rotate(transform, 10.0f, 0.1f).SetLoops(-1);
    sequence.Append(forever);          // plays once inside
    Sequence other = Tweens::CreateSequence();
    other.Append(forever);             // already in a sequence
    // One warning for each Append above. The endless tween is the odd one: it warns but still
    // joins, cut down to a single pass, which is why it has ended at 10 degrees below.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 4u);
    Run(0.15);
    EXPECT_FALSE(forever.IsActive());
    EXPECT_EQ(transform.localRotation(), 10.0f);
    EXPECT_TRUE(running.IsActive()); // left to run on its own
    sequence.Append(Tweens::Scale(transform, 1.0f, 0.1f)); // the sequence has ended
    // Appending to a sequence that has ended adds no warning.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 4u);
}
