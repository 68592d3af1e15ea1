#pragma once

#include "game/progress/GameplaySaves.h"

#include <cstdint>

// One day's daily level: its own record of play, kept apart from the main path's.
struct DailyLevelSaves {
    // The local day index it is the level of.
    std::int32_t day = 0;
    bool solved = false;
    GameplaySaves record;

    bool operator==(const DailyLevelSaves&) const = default;
};
