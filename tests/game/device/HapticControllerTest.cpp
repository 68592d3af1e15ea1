/*
 * Plays haptic cues through the shared HapticController and compares the calls that reach a fake
 * vibrator, recorded as text. The controller has to be initialised before it plays a cue or
 * accepts the mute switch. Most cues become view feedback, while the error cue goes out as a
 * waveform, or as a pattern on an older system level.
 */
#include "game/device/HapticController.h"

#include "engine/Runtime.h"
#include "support/InstallFakeVibrator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class HapticControllerTest : public ::testing::Test {
protected:
    // Declared first because the two members below need a living runtime: one takes the shared
    // instance from it, the other installs the fake device in it.
    Engine::Runtime runtime;
    // The shared instance, made afresh in this runtime.
    HapticController& controller = *HapticController::Instance();
    FakeVibrator* device = &InstallFakeVibrator(runtime);
};

TEST_F(HapticControllerTest, EveryCueBecomesItsSystemFeedback)
{
    controller.Initialize();
    const struct {
        Haptic haptic;
        Calls calls;
    } cases[] = {
        {Haptic::Light, {"feedback 3 2"}},   {Haptic::Medium, {"feedback 3 2"}},
        {Haptic::Heavy, {"feedback 3 2"}},   {Haptic::Success, {"feedback 16 2"}},
        {Haptic::Warning, {"feedback 17 2"}}, {Haptic::Error, {"waveform 0,200,200,50 -1"}},
        {Haptic::Undefined, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.haptic));
        device->calls.clear();
        controller.Play(c.haptic);
        EXPECT_EQ(device->calls, c.calls);
    }
    device->calls.clear();
    device->sdk = 25;
    controller.Play(Haptic::Error);
    EXPECT_EQ(device->calls, Calls{"pattern 0,200,200,50 -1"}) << "older systems get the pattern call";
}

TEST_F(HapticControllerTest, NothingIsFeltBeforeInitializeOrWhileMuted)
{
    // The switch stays off here, so the silence of the Play below comes from the missing
    // Initialize and not from muting.
    controller.SetMuted(true);
    EXPECT_FALSE(controller.isMuted()) << "the switch cannot be set before Initialize";
    controller.Play(Haptic::Heavy);
    EXPECT_TRUE(device->calls.empty());

    controller.Initialize();
    controller.SetMuted(true);
    EXPECT_TRUE(controller.isMuted());
    controller.Play(Haptic::Success);
    EXPECT_TRUE(device->calls.empty());

    controller.SetMuted(false);
    controller.Play(Haptic::Success);
    EXPECT_EQ(device->calls, Calls{"feedback 16 2"});
}

TEST_F(HapticControllerTest, AnUnavailableVibratorIsReportedAndFeelsNothing)
{
    controller.Initialize();
    EXPECT_TRUE(controller.available());
    device->vibrator = false;
    EXPECT_FALSE(controller.available());

    // Taking away the service and the root view as well closes both routes, the waveform used by
    // Error and the view feedback used by the other three cues.
    device->service = false;
    device->rootView = false;
    for (Haptic haptic : {Haptic::Light, Haptic::Success, Haptic::Warning, Haptic::Error})
        controller.Play(haptic);
    EXPECT_TRUE(device->calls.empty());
}

} // namespace
