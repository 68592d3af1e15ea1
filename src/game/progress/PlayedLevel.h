#pragma once

#include <cstdint>

// What the game screen plays: the main path's next level, a day's daily level, or a level of
// a week's event. Each has its own record of play; only the main path moves levelIndex.
struct PlayedLevel {
    enum class Kind { Main, Daily, Event };

    Kind kind = Kind::Main;
    // Daily: the local day index of the level; Event: the local day index of its week's Monday.
    std::int32_t day = 0;
    // Event: the level's place in the week's chapter, from 0.
    std::int32_t level = 0;

    static PlayedLevel Daily(std::int32_t day) { return {Kind::Daily, day, 0}; }
    static PlayedLevel Event(std::int32_t week, std::int32_t level) { return {Kind::Event, week, level}; }

    bool operator==(const PlayedLevel&) const = default;
};
