#pragma once

#include <cstdint>

// The player's switches.
struct SettingsSaves {
    bool muteSound = false;
    bool muteMusic = false;
    bool muteHaptic = false;
    bool muteNotifications = false;
    // Short fades in place of big movements, and loops that rest after a few cycles.
    bool reduceMotion = false;
    // Kept in the stored form; nothing reads or changes them.
    bool avatarChosen = false;
    std::int32_t avatarIconIndex = 0;
    std::int32_t avatarBgIndex = 0;
    std::int32_t avatarFrameIndex = 0;

    void Validate() {}

    bool operator==(const SettingsSaves&) const = default;
};
