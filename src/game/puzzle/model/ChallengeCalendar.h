#pragma once

#include <cstdint>
#include <string>

// The calendar of the daily challenge and the weekly event, on local day indices (days
// since 1970-01-01 in local time, as TimeManager::Days counts them). Every player meets the
// same level on the same date: the schedules count from one fixed first date.
class ChallengeCalendar {
public:
    struct Date {
        std::int32_t year = 1970;
        std::int32_t month = 1; // 1 to 12
        std::int32_t day = 1;   // 1 to 31

        bool operator==(const Date&) const = default;
    };

    // Monday 4 January 2027: the first daily level and the first week's chapter.
    static constexpr std::int32_t kFirstDay = 20822;
    static constexpr std::int32_t kDaysInWeek = 7;

    static Date DateOf(std::int32_t day);
    static std::int32_t DayOf(const Date& date);
    static std::int32_t DaysInMonth(std::int32_t year, std::int32_t month);
    // 0 Monday ... 6 Sunday.
    static std::int32_t Weekday(std::int32_t day);
    // The Monday of the day's week (weeks run Monday to Sunday).
    static std::int32_t WeekStart(std::int32_t day);
    // Months counted from year 0 (year * 12 + month - 1), so neighbours differ by one.
    static std::int32_t MonthOf(std::int32_t day);
    static std::int32_t FirstDayOfMonth(std::int32_t month);
    static std::int32_t DaysInMonth(std::int32_t month);

    // The position in a pool of `poolSize` levels of the day's daily level, and of the week's
    // chapter among `chapters`: one after another from the first date, round again at the end.
    static std::int32_t DailyPoolIndex(std::int32_t day, std::int32_t poolSize);
    static std::int32_t EventChapterIndex(std::int32_t weekStart, std::int32_t chapters);

    // "2027-01-05".
    static std::string IsoDate(std::int32_t day);
    // "Tuesday".
    static std::string WeekdayName(std::int32_t day);
    // "5 January".
    static std::string DayAndMonth(std::int32_t day);
    // "Tue 5 Jan".
    static std::string ShortDate(std::int32_t day);
    // "5 Jan".
    static std::string ShortDayAndMonth(std::int32_t day);
    // "January 2027".
    static std::string MonthTitle(std::int32_t month);
};
