/*
 * Fills the statistics popup once its content is initialized: it reads the game, statistics and
 * challenge saves into a local table of blocks and rows, then turns each entry into copies of
 * templates. CreateNewBlock copies the block, and the block in turn copies its own row for every
 * value. The numbers are written as text at that moment and are not refreshed afterwards by this
 * code.
 */
#include "game/screens/PopupStatisticsController.h"

#include "engine/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "game/screens/PopupStatisticsBlock.h"

void PopupStatisticsController::Register(Engine::ComponentRegistry& registry)
{
    using Self = PopupStatisticsController;
    auto type = registry.Add<PopupStatisticsController>("PopupStatisticsController");
    BaseProperties(type)
        .Reference("templateBlock", &Self::_templateBlock)
        .Remapped(&Self::_blocks)
        .Field("spriteIqLevel", &Self::_spriteIqLevel)
        .Field("spriteLevelsCompleted", &Self::_spriteLevelsCompleted)
        .Field("spriteFirstTryWins", &Self::_spriteFirstTryWins)
        .Field("spriteWordsSolved", &Self::_spriteWordsSolved)
        .Field("spriteLettersSolved", &Self::_spriteLettersSolved)
        .Field("spriteDaysCompleted", &Self::_spriteDaysCompleted)
        .Field("spriteMonthsCompleted", &Self::_spriteMonthsCompleted)
        .Field("spriteEventLevelsCompleted", &Self::_spriteEventLevelsCompleted)
        .Field("spriteEventChaptersCompleted", &Self::_spriteEventChaptersCompleted)
        .Field("spriteCurrentWinStreak", &Self::_spriteCurrentWinStreak)
        .Field("spriteLongestWinStreak", &Self::_spriteLongestWinStreak);
}

// The copy joins the template's parent and is switched on, since InitializeContent hides the
// template before any block is made. Blocks are recorded in the order they are created.
PopupStatisticsBlock* PopupStatisticsController::CreateNewBlock(const std::string& header)
{
    if (!_templateBlock)
        return nullptr;
    Engine::SceneObject& source = _templateBlock->gameObject();
    auto& block = Engine::TemplateLibrary::Current().Instantiate(*_templateBlock, source.parent());
    block.gameObject().SetActive(true);
    block.SetHeader(header);
    _blocks.push_back(&block);
    return &block;
}

void PopupStatisticsController::InitializeContent(const PopupArgs& args)
{
    PopupSlideUpController::InitializeContent(args);
    if (_templateBlock)
        _templateBlock->gameObject().SetActive(false);
    const GameSaves* game = SavesManager::gameSaves();
    const StatisticsSaves* st = SavesManager::statisticsSaves();
    const ChallengeSaves* challenges = SavesManager::challengeSaves();
    // The table reads from all three saves, so if one is missing the popup stays without blocks.
    if (!game || !st || !challenges)
        return;
    // The icon is a reference to one of this controller's fields, which outlive the local table.
    // The value is a long long so that one row type takes every counter.
    struct Row {
        const std::string& icon;
        const char* text;
        long long value;
    };
    struct Block {
        const char* header;
        std::vector<Row> rows;
    };
    // The order here is the order on screen. Some icons serve two rows, such as the streak pair
    // under Daily Challenges and Streaks. The classic row shows levelIndex as it is, while the
    // summary reads a separate counter, so the two can differ. The current daily streak is worked
    // out for today's day number; the longest is a stored value.
    const std::vector<Block> blocks = {
        {"Summary",
         {{_spriteIqLevel, "IQ Level", game->userIqLevel()},
          {_spriteLevelsCompleted, "Levels Completed", st->levelsCompleted},
          {_spriteFirstTryWins, "First Try Wins", st->firstTryWins},
          {_spriteWordsSolved, "Words Solved", st->wordsSolved},
          {_spriteLettersSolved, "Letters Solved", st->lettersSolved}}},
        {"Classic mode", {{_spriteLevelsCompleted, "Levels Completed", game->levelIndex}}},
        {"Daily Challenges",
         {{_spriteDaysCompleted, "Days Completed", st->daysCompleted},
          {_spriteMonthsCompleted, "Months Completed", st->monthsCompleted},
          {_spriteCurrentWinStreak, "Current Daily Streak", challenges->Streak(TimeManager::Days())},
          {_spriteLongestWinStreak, "Longest Daily Streak", challenges->streakLongest}}},
        {"Events",
         {{_spriteEventLevelsCompleted, "Event levels completed", st->eventLevelsCompleted},
          {_spriteEventChaptersCompleted, "Chapters completed", st->eventChaptersCompleted}}},
        {"Streaks",
         {{_spriteCurrentWinStreak, "Current Win Streak", st->currentWinStreak},
          {_spriteLongestWinStreak, "Longest Win Streak", st->longestWinStreak}}},
    };
    for (const Block& shown : blocks) {
        PopupStatisticsBlock* block = CreateNewBlock(shown.header);
        // Null means there is no template block, which would hold for the remaining entries too.
        if (!block)
            return;
        for (const Row& row : shown.rows)
            block->AddCell(row.icon, row.text, std::to_string(row.value));
    }
}
