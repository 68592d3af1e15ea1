/*
 * Plain record of play totals, streaks and times, stored as one part of SavesData and partly
 * updated by SavesManager at each level outcome.
 */
#pragma once

#include <cstdint>

// The statistics page's counters.
struct StatisticsSaves {
    std::int32_t firstTryWins = 0;
    std::int32_t levelsCompleted = 0;
    std::int32_t wordsSolved = 0;
    std::int32_t lettersSolved = 0;
    std::int32_t daysCompleted = 0;
    std::int32_t monthsCompleted = 0;
    std::int32_t eventLevelsCompleted = 0;
    std::int32_t eventChaptersCompleted = 0;
    std::int32_t bestTime = 0;
    // Running mean weighted by levelsCompleted; both must change together.
    float averageTime = 0.0f;
    std::int32_t currentWinStreak = 0;
    std::int32_t longestWinStreak = 0;

    void Validate() {}

    bool operator==(const StatisticsSaves&) const = default;
};
