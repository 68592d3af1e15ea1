/*
 * Looks up, creates and prunes the records of daily and event levels, and keeps the daily streak
 * and month counts over them. Lookups are linear scans that return the first match; Daily and
 * Event go through them first, so a key gets a second record from neither. Days and weeks are day
 * indices compared as integers, and the caller passes in today rather than the clock being read
 * here.
 */
#include "game/progress/ChallengeSaves.h"

#include "game/puzzle/model/ChallengeCalendar.h"
#include "game/progress/Int32Math.h"

#include <algorithm>

const DailyLevelSaves* ChallengeSaves::FindDaily(std::int32_t day) const
{
    const auto found = std::find_if(dailyLevels.begin(), dailyLevels.end(), [day](const DailyLevelSaves& d) { return d.day == day; });
    return found == dailyLevels.end() ? nullptr : &*found;
}

// Casting const away is sound here because this overload runs on a non-const object.
DailyLevelSaves* ChallengeSaves::FindDaily(std::int32_t day) { return const_cast<DailyLevelSaves*>(std::as_const(*this).FindDaily(day)); }

// The reference points into the vector, so a later insertion or Prune can invalidate it; don't
// hold it across either.
DailyLevelSaves& ChallengeSaves::Daily(std::int32_t day)
{
    if (DailyLevelSaves* found = FindDaily(day))
        return *found;
    DailyLevelSaves& made = dailyLevels.emplace_back();
    made.day = day;
    return made;
}

const EventLevelSaves* ChallengeSaves::FindEvent(std::int32_t week, std::int32_t level) const
{
    const auto found = std::find_if(eventLevels.begin(), eventLevels.end(),
                                    [week, level](const EventLevelSaves& e) { return e.week == week && e.level == level; });
    return found == eventLevels.end() ? nullptr : &*found;
}

EventLevelSaves* ChallengeSaves::FindEvent(std::int32_t week, std::int32_t level)
{
    return const_cast<EventLevelSaves*>(std::as_const(*this).FindEvent(week, level));
}

EventLevelSaves& ChallengeSaves::Event(std::int32_t week, std::int32_t level)
{
    if (EventLevelSaves* found = FindEvent(week, level))
        return *found;
    EventLevelSaves& made = eventLevels.emplace_back();
    made.week = week;
    made.level = level;
    return made;
}

std::int32_t ChallengeSaves::SolvedDays(std::int32_t month) const
{
    return static_cast<std::int32_t>(std::count_if(dailyLevels.begin(), dailyLevels.end(), [month](const DailyLevelSaves& d) {
        return d.solved && ChallengeCalendar::MonthOf(d.day) == month;
    }));
}

std::int32_t ChallengeSaves::SolvedEventLevels(std::int32_t week) const
{
    return static_cast<std::int32_t>(
        std::count_if(eventLevels.begin(), eventLevels.end(), [week](const EventLevelSaves& e) { return e.solved && e.week == week; }));
}

bool ChallengeSaves::HasTrophy(std::int32_t month) const { return std::find(trophies.begin(), trophies.end(), month) != trophies.end(); }

// With streakLastDay 10, the streak still stands on day 11, whose level may yet be solved, and
// reads 0 on day 12.
std::int32_t ChallengeSaves::Streak(std::int32_t today) const
{
    return std::int64_t(streakLastDay) + 1 >= today ? streakCurrent : 0;
}

void ChallengeSaves::CountStreakDay(std::int32_t day)
{
    // Counting the same day twice must not lengthen the streak.
    if (day <= streakLastDay && streakCurrent > 0)
        return;
    // After day 10 with a streak of 4, day 11 gives 5 and day 13 starts again at 1. A streak
    // zeroed by Validate also restarts at 1.
    streakCurrent = std::int64_t(streakLastDay) + 1 == day && streakCurrent > 0 ? Int32Math::Add(streakCurrent, 1) : 1;
    streakLastDay = day;
    streakLongest = std::max(streakLongest, streakCurrent);
}

void ChallengeSaves::Prune(std::int32_t today)
{
    // Everything below is cut at the first day of last month. If that is day 100, the week
    // starting on 93 ends on 99 and goes, while the one starting on 94 stays.
    const std::int32_t oldestKept = ChallengeCalendar::FirstDayOfMonth(ChallengeCalendar::MonthOf(today) - 1);
    std::erase_if(dailyLevels, [oldestKept](const DailyLevelSaves& d) { return d.day < oldestKept; });
    // A week is kept while any of its days is.
    std::erase_if(eventLevels, [oldestKept](const EventLevelSaves& e) { return std::int64_t(e.week) + ChallengeCalendar::kDaysInWeek <= oldestKept; });
    const std::int32_t oldestMonth = ChallengeCalendar::MonthOf(oldestKept);
    std::erase_if(trophies, [oldestMonth](std::int32_t month) { return month < oldestMonth; });
}

void ChallengeSaves::Validate(std::int32_t today)
{
    if (Streak(today) == 0)
        streakCurrent = 0;
    for (DailyLevelSaves& daily : dailyLevels)
        daily.record.Validate();
    for (EventLevelSaves& event : eventLevels)
        event.record.Validate();
}
