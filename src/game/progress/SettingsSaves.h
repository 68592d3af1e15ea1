#pragma once

#include <cstdint>

// The player's switches.
struct SettingsSaves {
    // The look: the desktop's (or phone's) light or dark, or one of them always.
    enum class Theme : std::int32_t { System = 0, Light = 1, Dark = 2 };
    // How large the text is drawn: as written, or one of two steps larger.
    enum class TextSize : std::int32_t { Normal = 0, Large = 1, Larger = 2 };

    bool muteSound = false;
    bool muteMusic = false;
    bool muteHaptic = false;
    bool muteNotifications = false;
    // Short fades in place of big movements, and loops that rest after a few cycles.
    bool reduceMotion = false;
    Theme theme = Theme::System;
    TextSize textSize = TextSize::Normal;
    // Kept in the stored form; nothing reads or changes them.
    bool avatarChosen = false;
    std::int32_t avatarIconIndex = 0;
    std::int32_t avatarBgIndex = 0;
    std::int32_t avatarFrameIndex = 0;

    void Validate() {}

    bool operator==(const SettingsSaves&) const = default;
};
