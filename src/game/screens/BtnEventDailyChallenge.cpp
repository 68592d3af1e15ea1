/*
 * Fills the daily challenge card from the clock and the saves, and opens the calendar when
 * pressed. Refresh takes the day number once and derives the month, the saved result, the streak
 * and the countdown from it, so the parts of the card agree on the day. Missing saves read as
 * nothing solved.
 */
#include "game/screens/BtnEventDailyChallenge.h"

#include "engine/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/ui/ButtonExt.h"
#include "game/puzzle/model/ChallengeCalendar.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "game/screens/ScreenManager.h"

void BtnEventDailyChallenge::Register(Engine::ComponentRegistry& registry)
{
    auto type = registry.Add<BtnEventDailyChallenge>("BtnEventDailyChallenge");
    BaseProperties(type);
}

void BtnEventDailyChallenge::Refresh()
{
    const std::int32_t today = TimeManager::Days();
    const std::int32_t month = ChallengeCalendar::MonthOf(today);
    const ChallengeSaves* challenges = SavesManager::challengeSaves();
    const DailyLevelSaves* daily = challenges ? challenges->FindDaily(today) : nullptr;
    const std::int32_t streak = challenges ? challenges->Streak(today) : 0;
    SetHeader("Daily challenge");
    SetLine(ChallengeCalendar::ShortDate(today) + (streak > 1 ? " \u00b7 streak " + std::to_string(streak) : ""));
    const std::int32_t solvedDays = challenges ? challenges->SolvedDays(month) : 0;
    Show(daily && daily->solved ? "SOLVED" : "PLAY",
         std::to_string(solvedDays) + "/" + std::to_string(ChallengeCalendar::DaysInMonth(month)), true);
    // The day number times the day's length is local midnight, so the difference is the time
    // already spent today. At six in the morning the card counts down eighteen hours.
    const std::int32_t intoDay = TimeManager::UnixLocalNow() - today * TimeManager::oneDay;
    SetTimer("Next in " + Countdown(TimeManager::oneDay - intoDay));
}

void BtnEventDailyChallenge::Pressed()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowDailyChallenge();
}
