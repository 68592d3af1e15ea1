/*
 * Shows the weekly event's progress and starts its next level. Refresh and Pressed both work out
 * the week from the clock and ask NextLevel for the first unsolved one, so the card's state and
 * the level played follow the same rule. Nothing is kept between the two calls.
 */
#include "game/screens/BtnEventTournament.h"

#include "engine/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/ui/ButtonExt.h"
#include "game/puzzle/model/ChallengeCalendar.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "game/puzzle/model/ChallengeLevels.h"
#include "game/screens/ScreenManager.h"

void BtnEventTournament::Register(Engine::ComponentRegistry& registry)
{
    auto type = registry.Add<BtnEventTournament>("BtnEventTournament");
    BaseProperties(type);
}

std::int32_t BtnEventTournament::NextLevel(std::int32_t week)
{
    const ChallengeSaves* challenges = SavesManager::challengeSaves();
    for (std::int32_t level = 0; level < EventLevelSaves::kLevelsInChapter; ++level) {
        // With no saves, or no record for this level, the level counts as unsolved, so a fresh
        // player gets 0.
        const EventLevelSaves* event = challenges ? challenges->FindEvent(week, level) : nullptr;
        if (!event || !event->solved)
            return level;
    }
    return -1;
}

void BtnEventTournament::Refresh()
{
    const std::int32_t week = ChallengeCalendar::WeekStart(TimeManager::Days());
    const ChallengeLevels* levels = ChallengeLevels::Instance();
    const auto chapter = levels ? levels->EventChapter(week) : std::nullopt;
    const ChallengeSaves* challenges = SavesManager::challengeSaves();
    SetHeader("Weekly event");
    SetLine(chapter ? chapter->theme : std::string());
    const std::int32_t solved = challenges ? challenges->SolvedEventLevels(week) : 0;
    const bool open = chapter && NextLevel(week) >= 0;
    // "DONE" needs a chapter with all its levels solved. When no chapter is found the text stays
    // "GO", but the last argument is false.
    Show(open || !chapter ? "GO" : "DONE", std::to_string(solved) + "/" + std::to_string(EventLevelSaves::kLevelsInChapter), open);
    // Week is the day number of the week's first day, so adding the week's length gives the next
    // week's start. Two days and six hours in, four days and eighteen hours are left.
    const std::int32_t left = (week + ChallengeCalendar::kDaysInWeek) * TimeManager::oneDay - TimeManager::UnixLocalNow();
    SetTimer("Ends in " + Countdown(left));
}

void BtnEventTournament::Pressed()
{
    const std::int32_t week = ChallengeCalendar::WeekStart(TimeManager::Days());
    const std::int32_t level = NextLevel(week);
    SavesManager* saves = SavesManager::Instance();
    ScreenManager* screens = ScreenManager::Instance();
    // The lives check comes last, so it runs only when there is a level to start and both managers
    // exist.
    if (level < 0 || !saves || !screens || !screens->CheckLivesToPlay())
        return;
    saves->Play(PlayedLevel::Event(week, level));
    screens->SwitchScreen(GameScreen::Game, true);
}
