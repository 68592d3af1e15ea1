/*
 * Checks that a desktop still gets a vibrator object, one that denies having hardware, a view or a
 * system level, and takes requests all the same.
 */
#include "platform/DesktopVibrator.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Platform {
namespace {

TEST(DesktopVibratorTest, ThisDeviceHasNoVibratorNoViewAndNoSystemLevel)
{
    const auto vibrator = IVibrator::ForThisDevice();
    ASSERT_NE(vibrator, nullptr);
    EXPECT_FALSE(vibrator->hasVibratorService());
    EXPECT_FALSE(vibrator->hasVibrator());
    EXPECT_FALSE(vibrator->hasRootView());
    EXPECT_EQ(vibrator->sdkLevel(), -1);
    const std::int64_t pattern[] = {0, 200, 200, 50};
    // Nothing is asserted here: the call only has to return.
    vibrator->VibrateWaveform(pattern, -1);
    EXPECT_FALSE(vibrator->PerformHapticFeedback(16, 2)) << "no view performed the feedback";
}

} // namespace
} // namespace Platform
