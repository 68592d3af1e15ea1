#pragma once

#include "game/core/Singleton.h"
#include "game/device/Haptic.h"

// Turns the game's haptic cues into the device's haptic feedback. Before
// Initialize() the switch cannot be set and nothing is felt.
class HapticController : public Singleton<HapticController> {
public:
    void Initialize() { _initialized = true; }

    bool isMuted() const { return _isMuted; }
    void SetMuted(bool value);
    // Whether the device can vibrate at all (the settings show the haptic row only then).
    bool available() const;

    void Play(Haptic haptic);

private:
    bool _initialized = false;
    bool _isMuted = false;
};
