/*
 * Checks easing curves as plain functions of time from 0 to 1: their ends, their midpoints and how
 * far the back eases leave the 0 to 1 range. The expected midpoints are worked out from the
 * formulas, independently of EaseValue.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Ease;
using Engine::EaseValue;

TEST(EaseTest, KnownPoints)
{
    struct Case {
        Ease ease;
        // For InCirc this is 1 - sqrt(1 - 0.25), about 0.134. OutBack gives about 1.088 and InBack
        // about -0.088, mirror images of each other.
        float half;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCirc, 1.0f - std::sqrt(0.75f)},
        {Ease::OutBack, 1.0f + 0.25f * (1.70158f - 0.5f * 2.70158f)},
        {Ease::InBack, 0.25f * (0.5f * 2.70158f - 1.70158f)},
        {Ease::InOutBack, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
    }
    // InOutQuad is 2 * t * t in the first half, so 2 * 0.0625 = 0.125, and the second half mirrors
    // it to 0.875.
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.75f), 0.875f, 1e-6f);
}

TEST(EaseTest, DefaultIsOutQuad)
{
    EXPECT_EQ(Ease::Default, Ease::OutQuad);
}

// The 1.70158 constant is the one that overshoots by ten per cent.
TEST(EaseTest, BackEasesOvershootByTenPerCent)
{
    // Sampling 10001 points finds the extremes closely enough for the 0.002 tolerance; InBack is
    // lowest near t = 0.42 and OutBack highest near 0.58.
    float highest = 0.0f, lowest = 0.0f, inOutHigh = 0.0f, inOutLow = 0.0f;
    for (int i = 0; i <= 10000; ++i) {
        const float t = static_cast<float>(i) / 10000.0f;
        highest = std::max(highest, EaseValue(Ease::OutBack, t));
        lowest = std::min(lowest, EaseValue(Ease::InBack, t));
        inOutHigh = std::max(inOutHigh, EaseValue(Ease::InOutBack, t));
        inOutLow = std::min(inOutLow, EaseValue(Ease::InOutBack, t));
    }
    EXPECT_NEAR(highest, 1.1f, 0.002f);
    EXPECT_NEAR(lowest, -0.1f, 0.002f);
    EXPECT_GT(inOutHigh, 1.05f);
    EXPECT_LT(inOutLow, -0.05f);
    // The overshoot comes late in OutBack and early in InBack.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
}
