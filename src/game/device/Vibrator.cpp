/*
 * Forwards each call unchanged to AndroidVibrator, keeping no state and checking no arguments, so
 * ranges and timing rules are left to that class.
 */
#include "game/device/Vibrator.h"

#include "game/device/AndroidVibrator.h"

namespace ImpulseVibrations {

bool Vibrator::IsHapticEngineSupported() { return AndroidVibrator::IsHapticEngineSupported(); }

int Vibrator::GetAndroidSDKLevel() { return AndroidVibrator::GetAndroidSDKLevel(); }

void Vibrator::Vibrate() { AndroidVibrator::VibrateDefault(); }

void Vibrator::AndroidVibrate(std::int64_t milliseconds, int amplitude)
{
    AndroidVibrator::Vibrate(milliseconds, amplitude);
}

void Vibrator::AndroidVibrate(std::span<const std::int64_t> pattern, int repeat)
{
    AndroidVibrator::Vibrate(pattern, repeat);
}

// The two enum parameters select this overload; the result is whatever AndroidVibrator reports.
bool Vibrator::AndroidVibrate(HapticFeedbackConstants feedbackConstant, HapticFeedbackConstants flag)
{
    return AndroidVibrator::PerformHapticFeedback(feedbackConstant, flag);
}

} // namespace ImpulseVibrations
