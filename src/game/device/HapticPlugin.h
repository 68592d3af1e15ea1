#pragma once

#include "game/device/HapticImpact.h"
#include "game/device/HapticNotification.h"
#include "platform/IVibrator.h"

#include <cstdint>

namespace ImpulseVibrations {

// Haptic cues in the system's own vocabulary: taps and confirmations are the
// view's key-press feedback; an error is a short double buzz.
class HapticPlugin {
public:
    // Off 0, on 200, off 200, on 50 milliseconds, played once.
    static constexpr std::int64_t kErrorWaveform[] = {0, 200, 200, 50};

    static bool IsSupported();
    static bool HasVibrator();
    static void Notification(HapticNotification feedback);
    static void Selection();
    static void Impact(HapticImpact feedback);
    // The host the cues go through (its vibrator and player view), looked up once and kept.
    static Platform::IVibrator& Activity();
    // Kept for callers of the pattern-only days; feels like nothing.
    static void OldVibrate();
};

} // namespace ImpulseVibrations
