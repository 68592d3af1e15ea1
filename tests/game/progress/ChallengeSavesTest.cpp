/*
 * Checks the date arithmetic behind the challenges and the record that keeps their progress. Days
 * are whole numbers counted from 1 January 1970, and weeks, months, pool positions and chapters
 * are worked out from them. The saves use the same numbers for daily entries, event weeks and the
 * streak, so a shift in the calendar would also move what is stored.
 */
#include "game/puzzle/model/ChallengeCalendar.h"
#include "game/progress/ChallengeSaves.h"

#include <gmock/gmock.h>

namespace {

using Date = ChallengeCalendar::Date;

TEST(ChallengeCalendarTest, DaysAreDatesWeekdaysAndMonths)
{
    struct Case {
        std::int32_t day;
        Date date;
        std::int32_t weekday;
        const char* text;
    };
    // Weekdays run from 0 for Monday, so day 0, a Thursday, gives 3. Day -1 shows that dates
    // before 1970 work too: it is weekday 2 and its week starts on day -3.
    for (const Case& c : {Case{0, {1970, 1, 1}, 3, "Thursday 1 January"}, Case{ChallengeCalendar::kFirstDay, {2027, 1, 4}, 0, "Monday 4 January"},
                          Case{20878, {2027, 3, 1}, 0, "Monday 1 March"}, Case{22339, {2031, 3, 1}, 5, "Saturday 1 March"},
                          Case{-1, {1969, 12, 31}, 2, "Wednesday 31 December"}}) {
        EXPECT_EQ(ChallengeCalendar::DateOf(c.day), c.date) << c.day;
        EXPECT_EQ(ChallengeCalendar::DayOf(c.date), c.day);
        EXPECT_EQ(ChallengeCalendar::Weekday(c.day), c.weekday) << c.day;
        EXPECT_EQ(ChallengeCalendar::WeekdayName(c.day) + " " + ChallengeCalendar::DayAndMonth(c.day), c.text);
        EXPECT_EQ(ChallengeCalendar::WeekStart(c.day), c.day - c.weekday);
    }
    EXPECT_EQ(ChallengeCalendar::IsoDate(20823), "2027-01-05");
    EXPECT_EQ(ChallengeCalendar::ShortDate(20823), "Tue 5 Jan");
    const std::int32_t february = ChallengeCalendar::MonthOf(20850);
    EXPECT_EQ(ChallengeCalendar::MonthTitle(february), "February 2027");
    EXPECT_EQ(ChallengeCalendar::DaysInMonth(february), 28);
    // 2028 is a leap year, so its February has 29 days against 28 in 2027.
    EXPECT_EQ(ChallengeCalendar::DaysInMonth(ChallengeCalendar::MonthOf(ChallengeCalendar::DayOf({2028, 2, 10}))), 29);
    EXPECT_EQ(ChallengeCalendar::FirstDayOfMonth(february), ChallengeCalendar::DayOf({2027, 2, 1}));
    // Month numbers run on across years, so one less than January 2027 is December 2026.
    EXPECT_EQ(ChallengeCalendar::MonthTitle(ChallengeCalendar::MonthOf(20822) - 1), "December 2026");
    EXPECT_EQ(ChallengeCalendar::FirstDayOfMonth(ChallengeCalendar::MonthOf(20822) - 1), ChallengeCalendar::DayOf({2026, 12, 1}));
}

TEST(ChallengeCalendarTest, TheSchedulesRunInOrderFromTheFirstDateAndComeRound)
{
    const std::int32_t first = ChallengeCalendar::kFirstDay;
    EXPECT_EQ(ChallengeCalendar::DailyPoolIndex(first, 366), 0);
    EXPECT_EQ(ChallengeCalendar::DailyPoolIndex(first + 1, 366), 1);
    EXPECT_EQ(ChallengeCalendar::DailyPoolIndex(first + 366, 366), 0);
    // The index wraps upwards below the first date: a plain remainder would give -1, which is the
    // answer for an empty pool.
    EXPECT_EQ(ChallengeCalendar::DailyPoolIndex(first - 1, 366), 365) << "the days before the first date";
    EXPECT_EQ(ChallengeCalendar::DailyPoolIndex(first, 0), -1);
    EXPECT_EQ(ChallengeCalendar::EventChapterIndex(first, 28), 0);
    EXPECT_EQ(ChallengeCalendar::EventChapterIndex(first + 7, 28), 1);
    // Chapters change every 7 days, so 28 of them come round after 196 days.
    EXPECT_EQ(ChallengeCalendar::EventChapterIndex(first + 7 * 28, 28), 0);
    EXPECT_EQ(ChallengeCalendar::EventChapterIndex(first - 7, 28), 27);
}

TEST(ChallengeSavesTest, TheStreakCountsDaysInARowAndBreaksAfterADayMissed)
{
    ChallengeSaves saves;
    const std::int32_t day = 20823;
    saves.CountStreakDay(day);
    saves.CountStreakDay(day + 1);
    // Counting the same day twice must not lengthen the streak.
    saves.CountStreakDay(day + 1);
    EXPECT_EQ(saves.Streak(day + 1), 2);
    EXPECT_EQ(saves.Streak(day + 2), 2) << "today's level may still be solved";
    EXPECT_EQ(saves.Streak(day + 3), 0);
    // Streak(day) already answers 0 for a broken streak; Validate also writes that 0 into
    // streakCurrent. The longest streak stays at 2.
    saves.Validate(day + 3);
    EXPECT_EQ(saves.streakCurrent, 0);
    saves.CountStreakDay(day + 3);
    EXPECT_EQ(saves.Streak(day + 3), 1);
    EXPECT_EQ(saves.streakLongest, 2);
}

TEST(ChallengeSavesTest, PruningDropsWhatIsOlderThanTheMonthBefore)
{
    ChallengeSaves saves;
    const std::int32_t today = ChallengeCalendar::DayOf({2027, 3, 10});
    const std::int32_t february1 = ChallengeCalendar::DayOf({2027, 2, 1});
    // Asking for a day without an entry creates it, so this fills the list with 31 January, 1
    // February and 10 March. With today in March, the oldest day kept is 1 February.
    for (const std::int32_t day : {february1 - 1, february1, today})
        saves.Daily(day).solved = true;
    // The week of Monday 25 January ends before the oldest day kept; the next starts on it.
    saves.Event(february1 - 7, 0);
    saves.Event(february1 - 7 + 7, 0);
    saves.trophies = {ChallengeCalendar::MonthOf(february1 - 1), ChallengeCalendar::MonthOf(february1)};
    saves.Prune(today);
    std::vector<std::int32_t> days, weeks;
    for (const auto& daily : saves.dailyLevels)
        days.push_back(daily.day);
    for (const auto& event : saves.eventLevels)
        weeks.push_back(event.week);
    EXPECT_THAT(days, testing::ElementsAre(february1, today));
    EXPECT_THAT(weeks, testing::ElementsAre(february1));
    EXPECT_THAT(saves.trophies, testing::ElementsAre(ChallengeCalendar::MonthOf(february1)));
}

} // namespace
