/*
 * Checks streams driven by a runtime's frames and pause state, on a simulated clock so that no
 * test waits for real time. FrameStreams is handed no runtime: a subscription attaches to
 * whichever one is current, so a runtime has to exist before the subscribing. A frame is a clock
 * advance followed by a tick, and callbacks record what they saw for the test to compare.
 */
#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/rx/FrameStreams.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Rx::FrameStreams;
using Engine::Rx::Subscription;
using Engine::Rx::Unit;

namespace {

class FrameStreamsTest : public ::testing::Test {
protected:
    // One frame of `seconds`; returns its frame number.
    long Frame(double seconds = 0.1)
    {
        // The clock moves before the tick, so the frame already sees the new time.
        runtime.simulatedClock()->Advance(seconds);
        runtime.Tick();
        return runtime.time().frameCount;
    }

    Engine::Runtime runtime;
};

TEST_F(FrameStreamsTest, ATimerFiresOnceAtTheFirstFrameThatReachesIt)
{
    struct Case {
        float seconds;
        long frame;
    };
    // In 0.1 s steps, 0.25 s is passed at frame 3. 0.3f lies slightly above the double 0.3 and ten
    // steps sum to slightly under 1.0, yet frames 3 and 10 are expected: rounding must not cost a
    // frame. Zero waits for frame 1 instead of firing on subscription.
    for (const Case& c : {Case{0.25f, 3}, Case{0.3f, 3}, Case{0.0f, 1}, Case{1.0f, 10}}) {
        // Restarts the frame count for each case and takes over from the fixture's runtime as the
        // current one.
        Engine::Runtime fresh;
        std::vector<long> fired;
        int completed = 0;
        const Subscription timer = FrameStreams::Timer(c.seconds).Subscribe([&](const Unit&) { fired.push_back(fresh.time().frameCount); },
                                                 [&] { ++completed; });
        for (int i = 0; i < 15; ++i) {
            fresh.simulatedClock()->Advance(0.1);
            fresh.Tick();
        }
        EXPECT_EQ(fired, std::vector<long>{c.frame}) << c.seconds << " s";
        EXPECT_EQ(completed, 1) << c.seconds << " s";
    }
}

TEST_F(FrameStreamsTest, ATimerCountsFromItsSubscription)
{
    // Frame 1 puts the clock at 2.0 s, so the timer is due at 2.5 s, in frame 6. Counted from zero
    // it would fire in frame 2.
    Frame(2.0);
    long firedAt = 0;
    const Subscription timer = FrameStreams::Timer(0.5f).Subscribe([&](const Unit&) { firedAt = runtime.time().frameCount; });
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(firedAt, 6);
}

TEST_F(FrameStreamsTest, ADisposedTimerNeverFires)
{
    bool fired = false;
    Subscription timer = FrameStreams::Timer(0.2f).Subscribe([&](const Unit&) { fired = true; });
    Frame();
    timer.Dispose();
    Frame();
    Frame();
    EXPECT_FALSE(fired);
}

TEST_F(FrameStreamsTest, EveryUpdateReportsEachFrameUntilDisposedFromItsOwnCallback)
{
    std::vector<long> frames;
    Subscription poll;
    // The callback uses the handle by reference; it first runs in a later frame, when the
    // assignment is done.
    poll = FrameStreams::EveryUpdate().Subscribe([&](const long& frame) {
        frames.push_back(frame);
        if (frames.size() == 3)
            poll.Dispose();
    });
    EXPECT_TRUE(frames.empty()); // nothing before the next frame
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(frames, (std::vector<long>{1, 2, 3}));
}

TEST_F(FrameStreamsTest, APollUntilAConditionHoldsEndsOnce)
{
    bool ready = false;
    int reported = 0;
    int completed = 0;
    const Subscription poll = FrameStreams::EveryUpdate()
        .Where([&](const long&) { return ready; })
        .First()
        .Subscribe([&](const long&) { ++reported; }, [&] { ++completed; });
    Frame();
    Frame();
    // Two frames were filtered out; the third passes and ends the stream, so the fourth reports
    // nothing.
    ready = true;
    Frame();
    Frame();
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(FrameStreamsTest, StreamsSubscribedDuringAFrameStartInTheNext)
{
    std::vector<long> inner;
    Subscription innerPoll;
    const Subscription outer = FrameStreams::EveryUpdate().First().Subscribe([&](const long&) {
        innerPoll = FrameStreams::EveryUpdate().Subscribe([&](const long& frame) { inner.push_back(frame); });
    });
    Frame();
    EXPECT_TRUE(inner.empty());
    Frame();
    EXPECT_EQ(inner, std::vector<long>{2});
}

TEST_F(FrameStreamsTest, PauseReportsReachSubscribers)
{
    std::vector<bool> reports;
    Subscription pause = FrameStreams::EveryApplicationPause().Subscribe([&](const bool& paused) { reports.push_back(paused); });
    runtime.application().SetPause(true);
    runtime.application().SetPause(true); // the same state again is not news
    runtime.application().SetPause(false);
    pause.Dispose();
    runtime.application().SetPause(true);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

TEST_F(FrameStreamsTest, ATimerEndsWithItsRuntime)
{
    bool fired = false;
    Subscription timer;
    {
        Engine::Runtime shortLived;
        timer = FrameStreams::Timer(0.5f).Subscribe([&](const Unit&) { fired = true; });
    }
    for (int i = 0; i < 10; ++i)
        Frame(); // the fixture's runtime is current again: the timer must not move over
    EXPECT_FALSE(fired);
    timer.Dispose(); // the handle stays safe to use
}

// Without the fixture there is no runtime to attach to, so even a zero timer logs one error and
// stays quiet.
TEST(FrameStreamsWithoutRuntime, AreLoggedAndSilent)
{
    LogCapture log;
    bool fired = false;
    const Subscription timer = FrameStreams::Timer(0.0f).Subscribe([&](const Unit&) { fired = true; });
    EXPECT_FALSE(fired);
    EXPECT_EQ(log.Errors().size(), 1u);
}

} // namespace
