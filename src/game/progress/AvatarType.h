#pragma once

#include <cstdint>

// How an avatar is unlocked. Stored as its integer; unknown values never unlock.
enum class AvatarType : std::int32_t {
    Unlocked = 0,
    VideoLocked = 1,
    IqLocked = 2,
};
