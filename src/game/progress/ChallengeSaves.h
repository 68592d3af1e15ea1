#pragma once

#include "game/progress/DailyLevelSaves.h"
#include "game/progress/EventLevelSaves.h"

#include <cstdint>
#include <vector>

// The daily challenge's and the weekly event's progress: a record for each level started,
// the daily streak and the months whose every day was solved. The counts of the statistics
// page live in StatisticsSaves, so pruning old records never changes them.
class ChallengeSaves {
public:
    std::vector<DailyLevelSaves> dailyLevels;
    std::vector<EventLevelSaves> eventLevels;
    // Days in a row whose daily level was solved on its own day, up to streakLastDay.
    std::int32_t streakCurrent = 0;
    std::int32_t streakLongest = 0;
    std::int32_t streakLastDay = 0;
    // Months (ChallengeCalendar::MonthOf) with every day solved.
    std::vector<std::int32_t> trophies;

    const DailyLevelSaves* FindDaily(std::int32_t day) const;
    DailyLevelSaves* FindDaily(std::int32_t day);
    // The day's record, made (unsolved, nothing played) when there is none.
    DailyLevelSaves& Daily(std::int32_t day);
    const EventLevelSaves* FindEvent(std::int32_t week, std::int32_t level) const;
    EventLevelSaves* FindEvent(std::int32_t week, std::int32_t level);
    EventLevelSaves& Event(std::int32_t week, std::int32_t level);

    std::int32_t SolvedDays(std::int32_t month) const;
    std::int32_t SolvedEventLevels(std::int32_t week) const;
    bool HasTrophy(std::int32_t month) const;

    // The streak as of `today`: broken once a whole day has passed without its level solved.
    std::int32_t Streak(std::int32_t today) const;
    // The level of `day` was solved on `day` itself.
    void CountStreakDay(std::int32_t day);

    // Drops what is older than the month before `today`'s: those days can no longer be
    // played, and their weeks are over. The streak and the counts stay.
    void Prune(std::int32_t today);
    // A broken streak reads 0 from then on.
    void Validate(std::int32_t today);

    bool operator==(const ChallengeSaves&) const = default;
};
