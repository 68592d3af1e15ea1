#pragma once

#include "game/core/Singleton.h"
#include "game/puzzle/GlyphicaLevel.h"
#include "game/puzzle/LevelsList.h"

#include <optional>
#include <string>

// Holds the level index and hands out freshly parsed levels by position or name.
// The game reaches the one shared instance through Instance(); tools and tests
// may make their own.
class LevelsLoader : public Singleton<LevelsLoader> {
public:
    // Takes the index from LevelsData on the first call only.
    void Initialize();

    int levelsCount() const { return static_cast<int>(_levelsList.levels.size()); }
    // The name of the level at that position, as its file is named; empty past the last.
    std::string LevelNameAt(int levelIndex) const;

    // `variant` < 0 reads the level named by its id alone.
    std::optional<GlyphicaLevel> LevelDataForLevelWithIndex(int levelIndex, int variant) const;
    // None when the resource is missing (silently) or unreadable (one error line).
    std::optional<GlyphicaLevel> LevelDataForLevelWithName(const std::string& levelName) const;

    // The packaged file that holds a level.
    static std::string ResourcePath(const std::string& levelName);

private:
    bool _initialized = false;
    LevelsList _levelsList;
};
