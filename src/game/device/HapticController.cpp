/*
 * Sorts the game's cues into the two kinds HapticPlugin knows, impacts and notifications, and
 * drops them while muted.
 */
#include "game/device/HapticController.h"

#include "game/device/HapticPlugin.h"
#include "game/device/Vibrator.h"

using ImpulseVibrations::HapticImpact;
using ImpulseVibrations::HapticNotification;
using ImpulseVibrations::HapticPlugin;

void HapticController::SetMuted(bool value)
{
    // A value set before Initialize() is dropped, not remembered, so a saved setting has to be
    // applied afterwards.
    if (_initialized)
        _isMuted = value;
}

bool HapticController::available() const { return ImpulseVibrations::Vibrator::IsHapticEngineSupported(); }

void HapticController::Play(Haptic haptic)
{
    if (!_initialized || _isMuted)
        return;
    switch (haptic) {
    case Haptic::Light: HapticPlugin::Impact(HapticImpact::Light); break;
    case Haptic::Medium: HapticPlugin::Impact(HapticImpact::Medium); break;
    case Haptic::Heavy: HapticPlugin::Impact(HapticImpact::Heavy); break;
    case Haptic::Success: HapticPlugin::Notification(HapticNotification::Success); break;
    case Haptic::Warning: HapticPlugin::Notification(HapticNotification::Warning); break;
    case Haptic::Error: HapticPlugin::Notification(HapticNotification::Error); break;
    // Listed instead of a default, so the compiler can warn when a new cue has no case.
    case Haptic::Undefined: break;
    }
}
