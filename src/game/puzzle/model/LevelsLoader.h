#pragma once

#include "game/core/Singleton.h"
#include "game/puzzle/model/GlyphicaLevel.h"
#include "game/puzzle/model/LevelsList.h"

#include <optional>
#include <string>
#include <string_view>

// Holds the level index and hands out freshly parsed levels by position or name.
// The game reaches the one shared instance, the main path's, through Instance();
// tools and tests may make their own, also for a pool of levels apart from the
// main path (the daily and the event levels), read by the same rules.
class LevelsLoader : public Singleton<LevelsLoader> {
public:
    // Takes the index from LevelsData on the first call only.
    void Initialize();
    // Takes the index of the pool in Levels/<folder>/index.json instead, on the first call
    // only; its entries name their levels with the folder ("Daily/daily_001"). A pool that
    // is missing (silently) or unreadable (one error line) is empty.
    void InitializePool(std::string_view folder);

    int levelsCount() const { return static_cast<int>(_levelsList.levels.size()); }
    // The name of the level at that position, as its file is named; empty past the last.
    std::string LevelNameAt(int levelIndex) const;

    // `variant` < 0 reads the level named by its id alone.
    std::optional<GlyphicaLevel> LevelDataForLevelWithIndex(int levelIndex, int variant) const;
    // None when the resource is missing (silently) or unreadable (one error line).
    std::optional<GlyphicaLevel> LevelDataForLevelWithName(const std::string& levelName) const;

    // The packaged file that holds a level.
    static std::string ResourcePath(const std::string& levelName);
    // The packaged file that holds a pool's index.
    static std::string PoolIndexPath(std::string_view folder);

private:
    bool _initialized = false;
    LevelsList _levelsList;
};
