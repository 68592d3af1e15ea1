#pragma once

#include "game/device/HapticFeedbackConstants.h"

#include <cstdint>
#include <span>

namespace ImpulseVibrations {

// The game's entry to vibration; each call goes to the device's vibrator.
class Vibrator {
public:
    static bool IsHapticEngineSupported();
    static int GetAndroidSDKLevel();
    // The platform's default short vibration.
    static void Vibrate();
    static void AndroidVibrate(std::int64_t milliseconds, int amplitude);
    static void AndroidVibrate(std::span<const std::int64_t> pattern, int repeat);
    // The view's haptic feedback; typed so that a plain (milliseconds, amplitude) call never lands here.
    static bool AndroidVibrate(HapticFeedbackConstants feedbackConstant, HapticFeedbackConstants flag);
};

} // namespace ImpulseVibrations
