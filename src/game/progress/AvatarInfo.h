#pragma once

#include "game/progress/AvatarType.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// One entry of the avatar catalogue. unlockValue: videos needed (VideoLocked) or IQ level needed (IqLocked).
struct AvatarInfo {
    std::string id;
    AvatarType type = AvatarType::Unlocked;
    std::int32_t unlockValue = 0;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AvatarInfo, id, type, unlockValue)
};
