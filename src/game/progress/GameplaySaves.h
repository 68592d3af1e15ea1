#pragma once

#include "engine/Event.h"
#include "game/puzzle/model/GlyphicaLevel.h"

#include <cstdint>
#include <string>
#include <vector>

// The level in progress. No level is in progress while levelName is empty or blank.
class GameplaySaves {
public:
    // The mistake that offers the revive; no level counts past it.
    static constexpr std::int32_t kMistakesLimit = 3;

    std::string levelName;
    std::int32_t mistakes = 0;
    float time = 0.0f;
    // One entry per entry of the level's puzzle list: 0 open, 1 solved.
    std::vector<std::int32_t> cellsStates;

    static inline Engine::Event<> OnMistakesCountChanged{Engine::kClassWide};

    bool started() const;
    void SetupLevelData(const GlyphicaLevel& level);
    void ClearLevelData();
    // Never brings the count below 1, so the revive's minus one cannot clear the mistakes,
    // nor above the limit, where the revive waits for the player.
    void IncrementMistakes(std::int32_t value);
    // Drops a level in progress that has no cell states.
    void Validate();

    bool operator==(const GameplaySaves&) const = default;
};
