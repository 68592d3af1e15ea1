#pragma once

#include "platform/IVibrator.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Engine {
class Runtime;
}

namespace ImpulseVibrations {

// The device's vibrator and view, taken once on first use in a runtime and
// kept for its life. Without them (no vibrator, no view, not Android) every
// operation does nothing.
class AndroidVibrator {
public:
    // Effects exist from this API level on; older systems only know patterns.
    static constexpr int kFirstLevelWithEffects = 26;

    static bool IsHapticEngineSupported();
    static int GetAndroidSDKLevel();
    // Amplitude 1..255 (larger is clipped); negative values ask for the system default; 0 does
    // nothing, as the system refuses it.
    static void Vibrate(std::int64_t milliseconds, int amplitude);
    static void Vibrate(std::span<const std::int64_t> pattern, int repeat);
    static void VibrateDefault();
    static bool PerformHapticFeedback(int feedbackConstant, int flag);

    // Hands `runtime` the services instead of looking them up (a front end with
    // its own host, tests); null makes the next use look them up again.
    static void UseServices(Engine::Runtime& runtime, std::unique_ptr<Platform::IVibrator> services);

    // The current runtime's host services, looked up on first use and kept.
    static Platform::IVibrator& Services();

private:
    struct Host {
        std::unique_ptr<Platform::IVibrator> services;
    };
};

} // namespace ImpulseVibrations
