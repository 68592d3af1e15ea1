/*
 * Puts vibration requests to the device's vibrator, choosing the call by the Android SDK level.
 * The vibrator object belongs to the current runtime and is created on first use, unless
 * UseServices has supplied one. Requests on a device without the vibrator service do nothing.
 */
#include "game/device/AndroidVibrator.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace ImpulseVibrations {

Platform::IVibrator& AndroidVibrator::Services()
{
    Host& host = Engine::Runtime::Current().services().Get<Host>();
    if (!host.services)
        host.services = Platform::IVibrator::ForThisDevice();
    return *host.services;
}

void AndroidVibrator::UseServices(Engine::Runtime& runtime, std::unique_ptr<Platform::IVibrator> services)
{
    // Passing null makes the next Services() call create the device's own vibrator again.
    runtime.services().Get<Host>().services = std::move(services);
}

bool AndroidVibrator::IsHapticEngineSupported()
{
    Platform::IVibrator& services = Services();
    return services.hasVibratorService() && services.hasVibrator();
}

int AndroidVibrator::GetAndroidSDKLevel() { return Services().sdkLevel(); }

void AndroidVibrator::Vibrate(std::int64_t milliseconds, int amplitude)
{
    Platform::IVibrator& services = Services();
    // Amplitude 0 is skipped on purpose, where the rule would pass it on like any other:
    // VibrationEffect.createOneShot refuses it (an IllegalArgumentException the bridge would
    // have to catch), and it would be no vibration anyway.
    if (!services.hasVibratorService() || services.sdkLevel() < kFirstLevelWithEffects || amplitude == 0)
        return;
    // Amplitudes end up as -1 or 1 to 255: -5 becomes -1, Android's default strength, and 300
    // becomes 255.
    services.VibrateOneShot(milliseconds, amplitude < 0 ? -1 : std::min(amplitude, 255));
}

void AndroidVibrator::Vibrate(std::span<const std::int64_t> pattern, int repeat)
{
    Platform::IVibrator& services = Services();
    if (!services.hasVibratorService())
        return;
    // Patterns still play below this level through the older call, while one-shots are skipped
    // there.
    if (services.sdkLevel() >= kFirstLevelWithEffects)
        services.VibrateWaveform(pattern, repeat);
    else
        services.VibratePattern(pattern, repeat);
}

void AndroidVibrator::VibrateDefault()
{
    Platform::IVibrator& services = Services();
    if (services.hasVibratorService())
        services.VibrateDefault();
}

bool AndroidVibrator::PerformHapticFeedback(int feedbackConstant, int flag)
{
    Platform::IVibrator& services = Services();
    // Feedback goes through the root view, so it needs no vibrator service.
    return services.hasRootView() && services.PerformHapticFeedback(feedbackConstant, flag);
}

} // namespace ImpulseVibrations
