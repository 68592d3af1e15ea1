/*
 * Reports the daily challenge, the weekly event and the level being played as JSON for the
 * driver's dump. Daily and Event combine the saved progress with the level lists and with what the
 * screens show, as far as those objects exist. Absent pieces become null, empty or default values,
 * so a dump can be taken at any stage of the run. Days are handled as whole day numbers and turned
 * into dates only on output.
 */
#include "app/ChallengesDump.h"

#include "engine/Runtime.h"
#include "game/puzzle/model/ChallengeCalendar.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "game/puzzle/model/ChallengeLevels.h"
#include "game/screens/BtnEventDailyChallenge.h"
#include "game/screens/BtnEventTournament.h"
#include "game/screens/PopupDailyChallengeController.h"
#include "game/screens/ScreenManager.h"

namespace {
// Found, never made: a dump changes nothing.
template <class T> const T* Found() { return Engine::Runtime::Current().FindObjectOfType<T>(); }

// Goes through the screen manager's popups and returns the first that is a daily calendar. Null
// when there is no screen manager or no such popup, and Daily then falls back to the current
// month.
const PopupDailyChallengeController* Calendar()
{
    const ScreenManager* screens = Found<ScreenManager>();
    if (!screens)
        return nullptr;
    for (const PopupController* popup : screens->popups())
        if (const auto* calendar = dynamic_cast<const PopupDailyChallengeController*>(popup))
            return calendar;
    return nullptr;
}

// Reads the texts off the button itself, so the dump shows what the player sees; a button that
// does not exist becomes null.
nlohmann::json Card(const BtnEvent* card)
{
    if (!card)
        return nullptr;
    return {{"header", card->headerText()},
            {"line", card->lineText()},
            {"button", card->buttonLabel()},
            {"enabled", card->buttonEnabled()},
            {"progress", card->progressText()},
            {"timer", card->timerText()}};
}

// Seconds from now to the local day index `day`'s midnight.
std::int64_t SecondsUntil(std::int32_t day) { return std::int64_t(day) * TimeManager::oneDay - TimeManager::UnixLocalNow(); }
} // namespace

nlohmann::json ChallengesDump::Daily()
{
    const ChallengeSaves* challenges = SavesManager::challengeSaves();
    if (!challenges)
        return nullptr;
    // Read once, so the day states, the level name and the streak all refer to the same day even
    // if midnight passes meanwhile.
    const std::int32_t today = TimeManager::Days();
    const PopupDailyChallengeController* calendar = Calendar();
    // Follows the month the calendar popup is on, which need not be the current one; the title,
    // trophy and days below all use it.
    const std::int32_t month = calendar ? calendar->month() : ChallengeCalendar::MonthOf(today);
    nlohmann::json days = nlohmann::json::array();
    const std::int32_t first = ChallengeCalendar::FirstDayOfMonth(month);
    // The end is exclusive: a month of 30 days that starts on day 100 lists days 100 to 129.
    for (std::int32_t day = first; day < first + ChallengeCalendar::DaysInMonth(month); ++day)
        days.push_back({{"date", ChallengeCalendar::IsoDate(day)},
                        {"state", DailyCalendarDay::NameOf(PopupDailyChallengeController::StateOf(day, today))},
                        {"today", day == today}});
    const ChallengeLevels* levels = Found<ChallengeLevels>();
    return {{"today", ChallengeCalendar::IsoDate(today)},
            {"level", levels ? levels->DailyLevelName(today) : std::string()},
            {"nextIn", SecondsUntil(today + 1)},
            {"streak", {{"current", challenges->Streak(today)}, {"longest", challenges->streakLongest}}},
            {"month", ChallengeCalendar::MonthTitle(month)},
            {"calendar", calendar != nullptr},
            {"trophy", challenges->HasTrophy(month)},
            {"days", std::move(days)},
            {"card", Card(Found<BtnEventDailyChallenge>())}};
}

nlohmann::json ChallengesDump::Event()
{
    const ChallengeSaves* challenges = SavesManager::challengeSaves();
    const ChallengeLevels* levels = Found<ChallengeLevels>();
    if (!challenges || !levels)
        return nullptr;
    // The week's first day identifies the event: the chapter, the saved levels and the time left
    // are all worked out from it.
    const std::int32_t week = ChallengeCalendar::WeekStart(TimeManager::Days());
    const auto chapter = levels->EventChapter(week);
    nlohmann::json shown = nlohmann::json::array();
    // The chapter is tested before its levels are read, so a week without one gives an empty list,
    // with null for its number and theme.
    for (std::size_t i = 0; chapter && i < chapter->levels.size(); ++i) {
        const EventLevelSaves* level = challenges->FindEvent(week, static_cast<std::int32_t>(i));
        // Solved wins over started, and a level with no saved entry counts as open.
        const char* state = level && level->solved ? "solved" : level && level->record.started() ? "started" : "open";
        shown.push_back({{"name", chapter->levels[i]}, {"state", state}});
    }
    // The chapter number is shown from 1, so index 0 is chapter 1. The time left runs to the
    // midnight that begins the next week.
    return {{"week", ChallengeCalendar::IsoDate(week)},
            {"chapter", chapter ? nlohmann::json(chapter->index + 1) : nlohmann::json()},
            {"theme", chapter ? nlohmann::json(chapter->theme) : nlohmann::json()},
            {"levels", std::move(shown)},
            {"timeLeft", SecondsUntil(week + ChallengeCalendar::kDaysInWeek)},
            {"card", Card(Found<BtnEventTournament>())}};
}

nlohmann::json ChallengesDump::Played()
{
    const SavesManager* saves = Found<SavesManager>();
    // Without a saves manager a default PlayedLevel goes through the same switch.
    const PlayedLevel played = saves ? saves->played() : PlayedLevel{};
    switch (played.kind) {
    case PlayedLevel::Kind::Daily:
        return {{"kind", "daily"}, {"date", ChallengeCalendar::IsoDate(played.day)}};
    case PlayedLevel::Kind::Event:
        // For an event, `day` holds the day that is written out as its week, and the level index
        // is shown from 1.
        return {{"kind", "event"}, {"week", ChallengeCalendar::IsoDate(played.day)}, {"level", played.level + 1}};
    case PlayedLevel::Kind::Main:
        break;
    }
    return {{"kind", "main"}};
}
