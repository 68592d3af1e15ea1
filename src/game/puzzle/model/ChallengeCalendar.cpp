/*
 * Converts between day numbers, counted from 1970-01-01 as day 0, and dates, weeks, months and
 * their display names, and picks a daily pool entry and an event chapter by rotation. A month is
 * also a single number, year * 12 + month - 1, so neighbouring months differ by one even across a
 * year's end. DateOf and DayOf convert through std::chrono, and floor division keeps weekdays and
 * rotations in range for negative values.
 */
#include "game/puzzle/model/ChallengeCalendar.h"

#include <array>
#include <chrono>

namespace {
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kWeekdays = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Floor division and its remainder, for days before 1970 and before the first date.
std::int32_t FloorDiv(std::int32_t a, std::int32_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
// The result takes the divisor's sign: for -1 and 7 the quotient is -1 and the remainder 6, where
// plain % would give -1.
std::int32_t FloorMod(std::int32_t a, std::int32_t b) { return a - FloorDiv(a, b) * b; }

std::string TwoDigits(std::int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }
} // namespace

ChallengeCalendar::Date ChallengeCalendar::DateOf(std::int32_t day)
{
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    return {static_cast<int>(date.year()), static_cast<std::int32_t>(static_cast<unsigned>(date.month())),
            static_cast<std::int32_t>(static_cast<unsigned>(date.day()))};
}

std::int32_t ChallengeCalendar::DayOf(const Date& date)
{
    // The month must be 1 to 12. A day past the month's end counts on into the next month.
    const std::chrono::year_month_day ymd{std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
                                          std::chrono::day{static_cast<unsigned>(date.day)}};
    return static_cast<std::int32_t>(std::chrono::sys_days{ymd}.time_since_epoch().count());
}

std::int32_t ChallengeCalendar::DaysInMonth(std::int32_t year, std::int32_t month)
{
    const std::chrono::year_month_day_last last{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last};
    return static_cast<std::int32_t>(static_cast<unsigned>(last.day()));
}

// 1970-01-01 was a Thursday.
std::int32_t ChallengeCalendar::Weekday(std::int32_t day) { return FloorMod(day + 3, kDaysInWeek); }

// Weeks start on Monday, weekday 0. Day 0 is a Thursday, weekday 3, so its week starts on day -3,
// 1969-12-29.
std::int32_t ChallengeCalendar::WeekStart(std::int32_t day) { return day - Weekday(day); }

std::int32_t ChallengeCalendar::MonthOf(std::int32_t day)
{
    const Date date = DateOf(day);
    // January 1970 is 1970 * 12 = 23640, and December 1969 is 23639.
    return date.year * 12 + date.month - 1;
}

std::int32_t ChallengeCalendar::FirstDayOfMonth(std::int32_t month)
{
    // Undoes MonthOf: 23651 splits into year 1970 and remainder 11, and the added one makes it
    // December.
    return DayOf({FloorDiv(month, 12), FloorMod(month, 12) + 1, 1});
}

std::int32_t ChallengeCalendar::DaysInMonth(std::int32_t month) { return DaysInMonth(FloorDiv(month, 12), FloorMod(month, 12) + 1); }

std::int32_t ChallengeCalendar::DailyPoolIndex(std::int32_t day, std::int32_t poolSize)
{
    // The pool repeats every `poolSize` days. With ten entries, the day before kFirstDay gives 9;
    // an empty pool gives -1.
    return poolSize > 0 ? FloorMod(day - kFirstDay, poolSize) : -1;
}

std::int32_t ChallengeCalendar::EventChapterIndex(std::int32_t weekStart, std::int32_t chapters)
{
    // Counts whole weeks from kFirstDay, so the chapter advances once a week: 21 days on is week
    // 3, which with two chapters gives index 1. No chapters gives -1.
    return chapters > 0 ? FloorMod(FloorDiv(weekStart - kFirstDay, kDaysInWeek), chapters) : -1;
}

std::string ChallengeCalendar::IsoDate(std::int32_t day)
{
    const Date date = DateOf(day);
    return std::to_string(date.year) + "-" + TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

std::string ChallengeCalendar::WeekdayName(std::int32_t day) { return kWeekdays[static_cast<std::size_t>(Weekday(day))]; }

std::string ChallengeCalendar::DayAndMonth(std::int32_t day)
{
    const Date date = DateOf(day);
    return std::to_string(date.day) + " " + kMonths[static_cast<std::size_t>(date.month - 1)];
}

// Day 0 reads "Thu 1 Jan".
std::string ChallengeCalendar::ShortDate(std::int32_t day) { return WeekdayName(day).substr(0, 3) + " " + ShortDayAndMonth(day); }

std::string ChallengeCalendar::ShortDayAndMonth(std::int32_t day)
{
    const Date date = DateOf(day);
    return std::to_string(date.day) + " " + std::string(kMonths[static_cast<std::size_t>(date.month - 1)]).substr(0, 3);
}

std::string ChallengeCalendar::MonthTitle(std::int32_t month)
{
    // FloorMod already yields 0 to 11, which indexes the names directly: 23640 gives "January
    // 1970".
    return std::string(kMonths[static_cast<std::size_t>(FloorMod(month, 12))]) + " " + std::to_string(FloorDiv(month, 12));
}
