/*
 * Checks which device call the vibration functions choose, using a fake vibrator that records each
 * call as text. Vibrator picks between one-shot effects, waveforms, older patterns and view
 * feedback by system level, and HapticPlugin maps named cues onto those calls. The fake's level,
 * service, vibrator and root view can be altered in mid-test to reach the fallbacks.
 */
#include "game/device/AndroidVibrator.h"

#include "engine/Runtime.h"
#include "game/device/HapticPlugin.h"
#include "game/device/Vibrator.h"

#include "support/InstallFakeVibrator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ImpulseVibrations {
namespace {

using Calls = std::vector<std::string>;

class VibratorTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    FakeVibrator* device = &InstallFakeVibrator(runtime);
};

TEST_F(VibratorTest, OneShotNeedsEffectsAndKeepsTheAmplitudeInRange)
{
    const struct {
        const char* what;
        int sdk;
        int amplitude;
        Calls calls;
    } cases[] = {
        {"in range", 26, 128, {"oneshot 40 128"}},
        {"clipped to 255", 30, 999, {"oneshot 40 255"}},
        {"negative is the system default", 30, -7, {"oneshot 40 -1"}},
        {"zero is skipped: the system refuses it, and there is nothing to feel", 30, 0, {}},
        {"no effects on level 25", 25, 128, {}},
        {"unreadable level", -1, 128, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        device->calls.clear();
        // The level changes between cases within one runtime, so it has to be read again for a
        // call and not remembered from the first one.
        device->sdk = c.sdk;
        Vibrator::AndroidVibrate(40, c.amplitude);
        EXPECT_EQ(device->calls, c.calls);
    }
}

TEST_F(VibratorTest, PatternsUseAWaveformEffectFromLevel26AndTheOlderCallBefore)
{
    const struct {
        int sdk;
        // Level 26 is the first to get the waveform. An unreadable level of -1 counts as old and
        // still vibrates through the pattern call, whereas a one-shot at that level does nothing.
        std::string call;
    } cases[] = {{26, "waveform 0,10,20 1"}, {25, "pattern 0,10,20 1"}, {-1, "pattern 0,10,20 1"}};
    const std::int64_t pattern[] = {0, 10, 20};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sdk);
        device->calls.clear();
        device->sdk = c.sdk;
        Vibrator::AndroidVibrate(pattern, 1);
        EXPECT_EQ(device->calls, Calls{c.call});
    }
}

TEST_F(VibratorTest, MissingServicesMakeEveryCallANoOp)
{
    // Both have to go, because one-shots and patterns need the service while view feedback needs
    // the root view.
    device->service = false;
    device->rootView = false;
    const std::int64_t pattern[] = {0, 10};
    Vibrator::AndroidVibrate(40, 100);
    Vibrator::AndroidVibrate(pattern, -1);
    Vibrator::Vibrate();
    EXPECT_FALSE(Vibrator::AndroidVibrate(CONFIRM, FLAG_IGNORE_GLOBAL_SETTING));
    EXPECT_FALSE(Vibrator::IsHapticEngineSupported());
    EXPECT_TRUE(device->calls.empty());
}

TEST_F(VibratorTest, SupportNeedsTheServiceAndItsVibrator)
{
    EXPECT_TRUE(HapticPlugin::IsSupported());
    device->vibrator = false;
    EXPECT_FALSE(HapticPlugin::HasVibrator());
    // The vibrator is put back so that the missing service alone accounts for the next refusal.
    device->vibrator = true;
    device->service = false;
    EXPECT_FALSE(Vibrator::IsHapticEngineSupported());
}

TEST_F(VibratorTest, ViewFeedbackReportsWhatTheViewAnswered)
{
    EXPECT_TRUE(Vibrator::AndroidVibrate(REJECT, FLAG_IGNORE_VIEW_SETTING));
    // The second call is still recorded below, so its false result is the view's own answer and
    // not a call that was skipped.
    device->feedbackPerformed = false;
    EXPECT_FALSE(Vibrator::AndroidVibrate(REJECT, FLAG_IGNORE_VIEW_SETTING));
    EXPECT_EQ(device->calls, (Calls{"feedback 17 1", "feedback 17 1"}));
}

TEST_F(VibratorTest, PluginCuesBecomeViewFeedbackOrTheErrorWaveform)
{
    HapticPlugin::Notification(HapticNotification::Success);
    HapticPlugin::Notification(HapticNotification::Warning);
    HapticPlugin::Notification(HapticNotification::Error);
    HapticPlugin::Selection();
    HapticPlugin::Impact(HapticImpact::Medium);
    // A value outside the named impacts makes no call: six cues are sent and five calls are
    // expected.
    HapticPlugin::Impact(static_cast<HapticImpact>(7));
    EXPECT_EQ(device->calls, (Calls{"feedback 16 2", "feedback 17 2", "waveform 0,200,200,50 -1", "feedback 0 2",
                                    "feedback 3 2"}));
}

TEST_F(VibratorTest, ThePluginsHostIsLookedUpOnceAndTheOldCallFeelsLikeNothing)
{
    Platform::IVibrator& host = HapticPlugin::Activity();
    EXPECT_EQ(&host, device) << "the services handed in";
    EXPECT_EQ(&HapticPlugin::Activity(), &host);
    HapticPlugin::OldVibrate();
    EXPECT_TRUE(device->calls.empty());
}

TEST_F(VibratorTest, WithoutHandedInServicesTheDevicesOwnAreUsed)
{
    // Passing null removes the fake, so the calls below reach the platform's own vibrator, whose
    // level reads as -1.
    AndroidVibrator::UseServices(runtime, nullptr);
    EXPECT_FALSE(Vibrator::IsHapticEngineSupported()) << "the desktop's own vibrator";
    EXPECT_EQ(Vibrator::GetAndroidSDKLevel(), -1);
}

} // namespace
} // namespace ImpulseVibrations
