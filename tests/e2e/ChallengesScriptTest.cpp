/*
 * Plays the daily levels and the weekly chapters by script and checks them on the JSON dump that
 * Game::Do returns. A test prepares a save folder with PastTheTutorial, launches the game at a
 * fixed date through At and kUtc, then sends taps, waits and clock jumps, so midnight and the end
 * of a week come when the script says. Day, StateOf and EventsSent look things up in a dump, and
 * CompleteAndClose replaces typing where the letters do not matter. The expected dates, streaks
 * and countdowns follow from the start time plus the script's waits, so changing either can move
 * them.
 */
#include "support/DrivenGame.h"
#include "support/TempFolder.h"
#include "support/UdpResponder.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace {

using DrivenGame::Game;
using DrivenGame::json;

// Both cards end in an element called Button, so the taps need the longer path to tell them apart;
// the calendar's own elements are tapped by their short names.
constexpr const char* kDailyCard = "ScreenMain/SafeArea/Column/Events/DailyChallenge/Button";
constexpr const char* kEventCard = "ScreenMain/SafeArea/Column/Events/Tournament/Button";

// A returning player's game whose device clock starts at `start` (UTC, and local time is UTC).
std::vector<std::string> At(const std::string& start, std::vector<std::string> extra = {})
{
    // The clock's flag and its value go in front as a pair, and the caller's extras keep their
    // order behind them: {"--time-server", x} becomes {"--device-time", start, "--time-server",
    // x}.
    extra.insert(extra.begin(), {"--device-time", start});
    return extra;
}
// Without a fixed zone the same start time would fall on another local date on some machines, and
// midnight would come at another point of the script.
const std::vector<std::string> kUtc = {"TZ=UTC"};

// The result points into `dump`, so it holds only until that dump is assigned again or destroyed;
// a temporary must not be passed if the pointer is kept. A date that the calendar does not list
// gives null.
const json* Day(const json& dump, const std::string& date)
{
    for (const auto& day : dump["daily"]["days"])
        if (day["date"] == date)
            return &day;
    return nullptr;
}

std::string StateOf(const json& dump, const std::string& date)
{
    // A date that is not listed reads as "none", so a wrong calendar shows up as a failed
    // comparison and not as a null dereference.
    const json* day = Day(dump, date);
    return day ? (*day)["state"].get<std::string>() : "none";
}

std::vector<std::string> EventsSent(const json& dump)
{
    std::vector<std::string> names;
    // Each entry is the event's name, a space, then its date, or its week when it has no date. An
    // event with neither keeps the trailing space, as in "game_get_item ", and expected strings
    // have to include it.
    for (const auto& event : dump["analytics"]["backends"]["inhouse"]["last"])
        names.push_back(event["name"].get<std::string>() + " " + event["parameters"].value("date", event["parameters"].value("week", "")));
    return names;
}

// The level on the game screen solved through the testers' menu, and its page closed.
json CompleteAndClose(Game& game)
{
    // The level must already be on the screen. The four seconds let the end of the level play out,
    // because BtnNext can only be tapped once the completed page is there.
    game.Do("debug-menu\nwait 0.5\ntap BtnCompleteLevel\nwait 4");
    return game.Do("tap BtnNext\nwait 1.5");
}

TEST(ChallengesScript, TodaysLevelAndAPastDayArePlayedFromTheCalendarAndTomorrowOpensAtMidnight)
{
    TempFolder data;
    // Index 7 is a value the later check can recognise: a daily level that wrongly advanced the
    // main path would leave 8.
    DrivenGame::PastTheTutorial(data, [](json& saves) { saves["gameSaves"]["levelIndex"] = 7; });
    Game game(data.path(), At("2027-01-05T10:00:00Z"), kUtc);

    json dump = game.Do("wait 3");
    ASSERT_EQ(dump["screen"], "Main");
    EXPECT_EQ(dump["daily"]["today"], "2027-01-05");
    EXPECT_EQ(dump["daily"]["card"]["line"], "Tue 5 Jan");
    EXPECT_EQ(dump["daily"]["card"]["button"], "PLAY");
    EXPECT_EQ(dump["daily"]["card"]["progress"], "0/31");
    // Three seconds of script time have passed, so 13h 59m 57s remain; the card rounds up to whole
    // minutes and shows 14h 0m.
    EXPECT_EQ(dump["daily"]["card"]["timer"], "Next in 14h 0m");

    dump = game.Do(std::string("tap ") + kDailyCard + "\nwait 1");
    ASSERT_THAT(DrivenGame::PopupTypes(dump), testing::ElementsAre("DailyChallenge"));
    EXPECT_EQ(dump["daily"]["month"], "January 2027");
    EXPECT_EQ(StateOf(dump, "2027-01-05"), "open");
    EXPECT_TRUE((*Day(dump, "2027-01-05"))["today"].get<bool>());
    EXPECT_EQ(StateOf(dump, "2027-01-06"), "locked");

    // Tomorrow takes no press.
    dump = game.Do("tap Day 6\nwait 1");
    EXPECT_EQ(dump["screen"], "Main");

    dump = game.Do("tap Day 5\nwait 2");
    ASSERT_EQ(dump["screen"], "Game");
    EXPECT_EQ(dump["gameScreen"]["played"], json({{"kind", "daily"}, {"date", "2027-01-05"}}));
    EXPECT_EQ(dump["gameScreen"]["levelName"], dump["daily"]["level"]);
    dump = DrivenGame::SolveLevel(game, dump);
    dump = game.Do("wait 4");
    const json* page = DrivenGame::Popup(dump, "LevelCompleted");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ((*page)["header"], "5 January");
    EXPECT_EQ((*page)["subtitle"], "Tuesday's daily challenge solved!");
    EXPECT_THAT(EventsSent(dump), testing::IsSupersetOf({"game_start_daily 2027-01-05", "game_complete_daily 2027-01-05"}));

    // Back to the calendar, the day solved; the main path has not moved.
    dump = game.Do("tap BtnNext\nwait 1.5");
    EXPECT_EQ(dump["screen"], "Main");
    EXPECT_THAT(DrivenGame::PopupTypes(dump), testing::ElementsAre("DailyChallenge"));
    EXPECT_EQ(StateOf(dump, "2027-01-05"), "solved");
    EXPECT_EQ(dump["saves"]["gameSaves"]["levelIndex"], 7);
    EXPECT_EQ(dump["saves"]["statisticsSaves"]["daysCompleted"], 1);
    // The fifth was solved on its own day, which makes a streak of one.
    EXPECT_EQ(dump["daily"]["streak"]["current"], 1);

    // A past day of the month, played late: counted, but no streak day.
    dump = game.Do("tap Day 2\nwait 2");
    ASSERT_EQ(dump["gameScreen"]["played"]["date"], "2027-01-02");
    dump = CompleteAndClose(game);
    EXPECT_EQ(StateOf(dump, "2027-01-02"), "solved");
    EXPECT_EQ(dump["saves"]["statisticsSaves"]["daysCompleted"], 2);
    EXPECT_EQ(dump["daily"]["streak"]["current"], 1);
    EXPECT_EQ(dump["daily"]["card"]["progress"], "2/31");
    // The card's button speaks of today's level, the fifth, while its progress counts the whole
    // month: two days solved of 31.
    EXPECT_EQ(dump["daily"]["card"]["button"], "SOLVED");

    // Two seconds before midnight tomorrow is still to come; past midnight it opens.
    dump = game.Do("key back\nwait 1");
    // `nextIn` is the number of seconds left to the next day. Taking it from the dump, and not
    // from a sum of the waits so far, keeps the jump exact when a wait above is changed.
    dump = game.Do("clock +" + std::to_string(dump["daily"]["nextIn"].get<int>() - 2));
    EXPECT_EQ(dump["daily"]["today"], "2027-01-05");
    EXPECT_EQ(StateOf(dump, "2027-01-06"), "locked");
    dump = game.Do("clock +2\nwait 1.5");
    EXPECT_EQ(dump["daily"]["today"], "2027-01-06");
    EXPECT_EQ(StateOf(dump, "2027-01-06"), "open");
    // The new day has its own unsolved level, so the button goes from SOLVED back to PLAY.
    EXPECT_EQ(dump["daily"]["card"]["button"], "PLAY");
    EXPECT_EQ(dump["daily"]["card"]["line"], "Wed 6 Jan");
    game.Quit();
}

TEST(ChallengesScript, ADailyLevelLeftHalfWayResumesAfterARestart)
{
    TempFolder data;
    DrivenGame::PastTheTutorial(data);
    json played;
    {
        Game game(data.path(), At("2027-01-05T10:00:00Z"), kUtc);
        // Taken while the calendar is open and before any daily level starts. It is a copy because
        // the dump it comes from is a temporary that ends with this statement.
        const json mainPath = game.Do(std::string("wait 3\ntap ") + kDailyCard + "\nwait 1")["saves"]["gameplaySaves"];
        json dump = game.Do("tap Day 4\nwait 2");
        ASSERT_EQ(dump["screen"], "Game");
        // Each letter is chosen from the dump that the previous key returned, so the dump has to
        // be replaced on every turn.
        for (int typed = 0; typed < 3; ++typed)
            dump = game.Do("type " + DrivenGame::RightLetter(dump));
        dump = game.Do("type " + DrivenGame::WrongLetter(dump) + "\nwait 1");
        played = dump["board"];
        dump = game.Do("key back\nwait 1.5");
        EXPECT_EQ(dump["screen"], "Main");
        EXPECT_EQ(StateOf(dump, "2027-01-04"), "started");
        // The main path's record is not the daily level's.
        EXPECT_EQ(dump["saves"]["gameplaySaves"], mainPath);
        EXPECT_EQ(dump["saves"]["challengeSaves"]["dailyLevels"][0]["mistakes"], 1);
        // The first game has to be gone before the second opens the same folder, hence the quit
        // and the block around it.
        EXPECT_EQ(game.Quit(), 0);
    }
    // An hour later on the same date, so nothing but the restart could change the day's state.
    Game game(data.path(), At("2027-01-05T11:00:00Z"), kUtc);
    json dump = game.Do(std::string("wait 3\ntap ") + kDailyCard + "\nwait 1");
    EXPECT_EQ(StateOf(dump, "2027-01-04"), "started");
    dump = game.Do("tap Day 4\nwait 2");
    ASSERT_EQ(dump["screen"], "Game");
    EXPECT_EQ(dump["gameScreen"]["mistakesShown"], 1);
    std::vector<bool> solvedBefore, solvedNow;
    // Only the solved flags are compared, in cell order; other parts of the board's dump may
    // differ after a restart. A different number of cells fails the comparison too.
    for (const auto& cell : played["cells"])
        solvedBefore.push_back(cell["solved"].get<bool>());
    for (const auto& cell : dump["board"]["cells"])
        solvedNow.push_back(cell["solved"].get<bool>());
    EXPECT_EQ(solvedNow, solvedBefore);
    game.Quit();
}

TEST(ChallengesScript, AMonthSolvedDayByDayEarnsItsTrophyWhileTheStreakCountsAndBreaks)
{
    TempFolder data;
    DrivenGame::PastTheTutorial(data, [](json& saves) { saves["gameSaves"]["livesCount"] = 5; });
    Game game(data.path(), At("2027-02-01T09:00:00Z"), kUtc);
    game.Do("wait 3");
    std::vector<int> streaks;
    // Each turn plays one date and then jumps a whole day, so the loop starts on 1 February and
    // ends on 1 March. The waits add about eleven seconds a turn, some five minutes in all, which
    // keeps the nine o'clock start far from midnight.
    for (int date = 1; date <= 28; ++date) {
        // The fourth is skipped on its day: the streak breaks.
        if (date != 4) {
            game.Do(std::string("tap ") + kDailyCard + "\nwait 1\ntap Day " + std::to_string(date) + "\nwait 2");
            const json dump = CompleteAndClose(game);
            streaks.push_back(dump["daily"]["streak"]["current"].get<int>());
            game.Do("key back\nwait 1");
        }
        const json dump = game.Do("clock +86400\nwait 1");
        if (date == 4) {
            EXPECT_EQ(dump["daily"]["streak"]["current"], 0) << "a day gone by without its level";
        }
    }
    // The fourth adds no entry, so from there the index is two behind the date: streaks[2] is the
    // third and streaks[3] is the fifth. The fifth to the twenty-eighth are 24 days, the last
    // value.
    EXPECT_EQ(streaks[2], 3);
    EXPECT_EQ(streaks[3], 1) << "the fifth starts again";
    EXPECT_EQ(streaks.back(), 24);

    // March now; February's fourth is still open, and solving it completes the month.
    json dump = game.Do(std::string("tap ") + kDailyCard + "\nwait 1\ntap BtnPrevious\nwait 0.5");
    EXPECT_EQ(dump["daily"]["month"], "February 2027");
    EXPECT_EQ(StateOf(dump, "2027-02-04"), "open");
    EXPECT_FALSE(dump["daily"]["trophy"].get<bool>());
    EXPECT_EQ(dump["saves"]["statisticsSaves"]["monthsCompleted"], 0);
    game.Do("tap Day 4\nwait 2");
    dump = CompleteAndClose(game);
    // The calendar comes back on the current month, March, so February has to be paged to again.
    dump = game.Do("tap BtnPrevious\nwait 0.5");
    EXPECT_EQ(dump["daily"]["month"], "February 2027");
    EXPECT_TRUE(dump["daily"]["trophy"].get<bool>());
    EXPECT_EQ(dump["saves"]["statisticsSaves"]["monthsCompleted"], 1);
    // The 27 days solved on time and the fourth solved late make 28. The streak keeps its 24: a
    // late day does not join the runs on either side of it.
    EXPECT_EQ(dump["saves"]["statisticsSaves"]["daysCompleted"], 28);
    EXPECT_EQ(dump["daily"]["streak"]["longest"], 24);
    EXPECT_EQ(dump["daily"]["streak"]["current"], 24) << "it goes on while today's level may still be solved";

    // The statistics page shows the counts and the streak.
    dump = game.Do("key back\nwait 1\ntap Statistics\nwait 1");
    const json* statistics = DrivenGame::Popup(dump, "Statistics");
    ASSERT_NE(statistics, nullptr);
    // The whole map is compared, so a missing or an additional row in the block fails, while the
    // order of the rows does not matter.
    std::map<std::string, std::string> rows;
    for (const auto& block : (*statistics)["blocks"])
        if (block["header"] == "Daily Challenges")
            for (const auto& row : block["rows"])
                rows[row["text"]] = row["value"];
    EXPECT_EQ(rows, (std::map<std::string, std::string>{
                        {"Days Completed", "28"}, {"Months Completed", "1"}, {"Current Daily Streak", "24"}, {"Longest Daily Streak", "24"}}));
    game.Quit();
}

TEST(ChallengesScript, TheWeeksChapterGivesThreeHintsAndTheNextWeekBringsTheNextChapter)
{
    TempFolder data;
    DrivenGame::PastTheTutorial(data);
    Game game(data.path(), At("2027-01-04T08:00:00Z"), kUtc);
    json dump = game.Do("wait 3");
    EXPECT_EQ(dump["event"]["week"], "2027-01-04");
    EXPECT_EQ(dump["event"]["card"]["line"], "Shakespeare's kings");
    EXPECT_EQ(dump["event"]["card"]["progress"], "0/5");
    // 4 January 2027 is a Monday. From eight in the morning to the next Monday's midnight are 6
    // days and 16 hours, less the three seconds played, which the card rounds up.
    EXPECT_EQ(dump["event"]["card"]["timer"], "Ends in 6d 16h");
    const int hints = dump["saves"]["gameSaves"]["hintsCount"];
    const int levelIndex = dump["saves"]["gameSaves"]["levelIndex"];

    for (int level = 1; level <= 5; ++level) {
        dump = game.Do(std::string("tap ") + kEventCard + "\nwait 2");
        ASSERT_EQ(dump["gameScreen"]["played"], json({{"kind", "event"}, {"week", "2027-01-04"}, {"level", level}}));
        // Levels are numbered from 1 and the array from 0, so the fifth level is levels[4].
        EXPECT_EQ(dump["gameScreen"]["levelName"], dump["event"]["levels"][level - 1]["name"]);
        // CompleteAndClose is not used here, since it would close the page before the got-hints
        // label could be looked up.
        game.Do("debug-menu\nwait 0.5\ntap BtnCompleteLevel\nwait 4");
        dump = game.Do("wait 0.1");
        if (level == 5) {
            EXPECT_NE(DrivenGame::Element(dump["tree"], "GotHintsPopup"), nullptr) << "the got-hints label";
        }
        dump = game.Do("tap BtnNext\nwait 1.5");
    }
    EXPECT_EQ(dump["event"]["card"]["progress"], "5/5");
    EXPECT_EQ(dump["event"]["card"]["button"], "DONE");
    EXPECT_FALSE(dump["event"]["card"]["enabled"].get<bool>());
    EXPECT_EQ(dump["saves"]["gameSaves"]["hintsCount"], hints + 3);
    EXPECT_EQ(dump["saves"]["statisticsSaves"]["eventLevelsCompleted"], 5);
    EXPECT_EQ(dump["saves"]["statisticsSaves"]["eventChaptersCompleted"], 1);
    EXPECT_EQ(dump["saves"]["gameSaves"]["levelIndex"], levelIndex);
    EXPECT_THAT(EventsSent(dump), testing::IsSupersetOf({"game_complete_event 2027-01-04", "game_get_item "}));

    // The next week: the next chapter. Two of its levels solved, then it ends unsolved.
    dump = game.Do("clock +604800\nwait 1.5");
    EXPECT_EQ(dump["event"]["week"], "2027-01-11");
    EXPECT_EQ(dump["event"]["chapter"], 2);
    EXPECT_EQ(dump["event"]["card"]["line"], "William Shakespeare");
    EXPECT_EQ(dump["event"]["card"]["button"], "GO");
    for (int level = 1; level <= 2; ++level) {
        game.Do(std::string("tap ") + kEventCard + "\nwait 2");
        dump = CompleteAndClose(game);
    }
    EXPECT_EQ(dump["event"]["card"]["progress"], "2/5");
    dump = game.Do("clock +604800\nwait 1.5");
    // The chapter moves on with the week, finished or not. The level count goes from 5 to 7, but
    // the chapter count stays at 1 because the second chapter stopped at two of five.
    EXPECT_EQ(dump["event"]["chapter"], 3);
    EXPECT_EQ(dump["event"]["card"]["progress"], "0/5");
    EXPECT_EQ(dump["saves"]["statisticsSaves"]["eventLevelsCompleted"], 7);
    EXPECT_EQ(dump["saves"]["statisticsSaves"]["eventChaptersCompleted"], 1);
    game.Quit();
}

TEST(ChallengesScript, TheDeviceClockSetForwardOpensNoDayWhileNetworkTimeSaysOtherwise)
{
    // 2027-01-05 10:00:00 UTC in NTP seconds.
    UdpResponder server(UdpResponder::NtpReply(1799143200u + 2208988800u, 0));
    TempFolder data;
    // Starting from 0 makes sure that the day number checked at the end was written by this run.
    DrivenGame::PastTheTutorial(data, [](json& saves) { saves["gameSaves"]["dayTimestamp"] = 0; });
    // The responder must exist first, because its port goes into the launch arguments.
    Game game(data.path(), At("2027-01-05T10:00:00Z", {"--time-server", "127.0.0.1:" + std::to_string(server.port())}), kUtc);
    json dump = game.Do("wait 3");
    EXPECT_GE(server.requestCount(), 1);
    EXPECT_EQ(dump["daily"]["today"], "2027-01-05");

    // The player sets the phone a day ahead and comes back: the game asks the server again.
    dump = game.Do("focus lost\nclock +86400\nfocus gained\nwait 1");
    EXPECT_GE(server.requestCount(), 2);
    EXPECT_EQ(dump["daily"]["today"], "2027-01-05");
    dump = game.Do(std::string("tap ") + kDailyCard + "\nwait 1");
    EXPECT_EQ(StateOf(dump, "2027-01-06"), "locked");
    dump = game.Do("tap Day 6\nwait 1");
    EXPECT_EQ(dump["screen"], "Main");
    // Days since 1970: 1799143200 / 86400 is 20823 and ten hours, which is 5 January. The device's
    // clock, a day ahead, would give 20824.
    EXPECT_EQ(dump["saves"]["gameSaves"]["dayTimestamp"], 20823) << "the main path's day has not rolled over either";
    game.Quit();
}

// Back from both challenges, the daily card still counts down the minutes to the next day.
TEST(ChallengesScript, TheDailyCardCountsTheMinutesAfterTheChallengesPages)
{
    TempFolder data;
    DrivenGame::PastTheTutorial(data);
    Game game(data.path(), At("2027-01-05T10:00:00Z"), kUtc);
    game.Do(std::string("wait 3\ntap ") + kDailyCard + "\nwait 1\ntap Day 5\nwait 2\ntype A\nwait 1\nkey back\nwait 2");
    game.Do("tap BtnPrevious\nwait 1\ntap BtnNext\nwait 1\nkey back\nwait 1");
    game.Do(std::string("tap ") + kEventCard + "\nwait 3\nkey back\nwait 2");
    // The waits before this one add up to 17 seconds, so 147 have passed in the end. 14 hours less
    // 2m 27s is 13h 57m 33s, shown rounded up as 13h 58m.
    const json dump = game.Do("wait 130");
    EXPECT_EQ(dump["daily"]["card"]["timer"], "Next in 13h 58m");
    game.Quit();
}

} // namespace
