#pragma once

#include "game/progress/GameplaySaves.h"

#include <cstdint>

// One level of a week's event chapter: its own record of play.
struct EventLevelSaves {
    static constexpr std::int32_t kLevelsInChapter = 5;

    // The local day index of the week's Monday.
    std::int32_t week = 0;
    // 0 to kLevelsInChapter - 1, in the chapter's order.
    std::int32_t level = 0;
    bool solved = false;
    GameplaySaves record;

    bool operator==(const EventLevelSaves&) const = default;
};
