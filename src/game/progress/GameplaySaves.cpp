/*
 * Fills the record of one level in play, counts its mistakes and wipes it; listeners hear of a
 * wipe and of an accepted count, but not of a fresh setup.
 */
#include "game/progress/GameplaySaves.h"

#include <algorithm>
#include <cctype>

bool GameplaySaves::started() const
{
    return std::any_of(levelName.begin(), levelName.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
}

void GameplaySaves::SetupLevelData(const GlyphicaLevel& level)
{
    levelName = level.name;
    mistakes = 0;
    time = 0.0f;
    cellsStates.assign(level.puzzle.size(), 0);
}

void GameplaySaves::ClearLevelData()
{
    levelName.clear();
    cellsStates.clear();
    mistakes = 0;
    time = 0.0f;
    OnMistakesCountChanged.Raise();
}

void GameplaySaves::IncrementMistakes(std::int32_t value)
{
    const std::int64_t result = std::int64_t(mistakes) + value;
    // At 3 mistakes, adding 1 gives 4 and is refused; a stored 7 may still fall to 6.
    const bool risesPastLimit = result > kMistakesLimit && result > mistakes;
    if (result < 1 || risesPastLimit)
        return;
    mistakes = static_cast<std::int32_t>(result);
    OnMistakesCountChanged.Raise();
}

void GameplaySaves::Validate()
{
    if (started() && cellsStates.empty())
        ClearLevelData();
}
