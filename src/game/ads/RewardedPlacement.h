#pragma once

#include <cstdint>
#include <string_view>

// Where a rewarded video is asked for; the name is the placement text of the reports.
enum class RewardedPlacement : std::int32_t {
    Undefined = -1,
    Default = 0,
    FreeCoins = 1,
    FreeHint = 2,
    get_lives = 3,
    revive_level = 4,
    OpenAvatar = 5,
};

std::string_view NameOf(RewardedPlacement placement);
