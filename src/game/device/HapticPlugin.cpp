/*
 * Translates abstract cues into calls on Vibrator, either as a view feedback constant with a flag
 * or as a timed waveform. The class keeps no state of its own; the host belongs to
 * AndroidVibrator.
 */
#include "game/device/HapticPlugin.h"

#include "game/device/AndroidVibrator.h"
#include "game/device/HapticFeedbackConstants.h"
#include "game/device/Vibrator.h"

namespace ImpulseVibrations {

bool HapticPlugin::IsSupported() { return Vibrator::IsHapticEngineSupported(); }

bool HapticPlugin::HasVibrator() { return Vibrator::IsHapticEngineSupported(); }

void HapticPlugin::Notification(HapticNotification feedback)
{
    switch (feedback) {
    case HapticNotification::Success:
        Vibrator::AndroidVibrate(CONFIRM, FLAG_IGNORE_GLOBAL_SETTING);
        break;
    case HapticNotification::Warning:
        Vibrator::AndroidVibrate(REJECT, FLAG_IGNORE_GLOBAL_SETTING);
        break;
    case HapticNotification::Error:
        // The array selects the pattern overload, where the second argument is the repeat index
        // and -1 plays the waveform once.
        Vibrator::AndroidVibrate(kErrorWaveform, -1);
        break;
    }
}

void HapticPlugin::Selection() { Vibrator::AndroidVibrate(LONG_PRESS, FLAG_IGNORE_GLOBAL_SETTING); }

void HapticPlugin::Impact(HapticImpact feedback)
{
    switch (feedback) {
    // All three strengths give the same key-press feedback.
    case HapticImpact::Light:
    case HapticImpact::Medium:
    case HapticImpact::Heavy:
        Vibrator::AndroidVibrate(KEYBOARD_PRESS, FLAG_IGNORE_GLOBAL_SETTING);
        break;
    }
}

Platform::IVibrator& HapticPlugin::Activity() { return AndroidVibrator::Services(); }

void HapticPlugin::OldVibrate() {}

} // namespace ImpulseVibrations
