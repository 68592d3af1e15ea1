/*
 * Drives a spinner by a simulated clock and checks its angle after given numbers of frames, then
 * its on and off switch.
 */
#include "game/ui/Spinner.h"

#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"

#include <gtest/gtest.h>

namespace {

TEST(Spinner, TicksClockwiseThroughTwelveStepsOnTheFixedClock)
{
    Engine::Runtime runtime;
    auto& spinner = runtime.CreateObject("Spinner").AddComponent<Spinner>();
    const Engine::RectTransform& transform = spinner.rectTransform();
    // Fixed steps of 0.02 s, read between the spinner's steps: one every 0.1 s, round again at 1.2 s.
    struct Case {
        int frames;
        float degrees;
    };
    int done = 0;
    for (const Case c : {Case{1, 0}, Case{3, 0}, Case{6, -30}, Case{9, -30}, Case{11, -60}, Case{58, -330},
                         Case{61, 0}, Case{66, -30}}) {
        // The count carries over between cases, so frames are totals from the start: 58 frames are
        // 1.16 s, eleven steps of -30 degrees.
        for (; done < c.frames; ++done) {
            runtime.simulatedClock()->Advance(0.02);
            runtime.Tick();
        }
        EXPECT_FLOAT_EQ(transform.localRotation(), c.degrees) << "after " << c.frames << " steps";
    }

    spinner.SetActiveSelf(false);
    EXPECT_FALSE(spinner.activeSelf());
    // Switching the component off switches off its whole object.
    EXPECT_FALSE(spinner.gameObject().activeSelf());
    spinner.SetActiveSelf(true);
    EXPECT_TRUE(spinner.activeSelf());
}

} // namespace
