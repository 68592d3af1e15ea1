/*
 * Holds the tuning numbers that the saved progress is computed from, each with a built-in default.
 * Code reads them through the getters of the shared instance; from_json, a friend, fills the
 * private fields.
 */
#pragma once

#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

// The authored tuning values of the game's economy.
class GameConstants : public ScriptableSingleton<GameConstants> {
public:
    std::int32_t iqStartValue() const { return _iqStartValue; }
    std::int32_t levelsToNextIq() const { return _levelsToNextIq; }
    std::int32_t hintsStartValue() const { return _hintsStartValue; }
    std::int32_t freeHintsValue() const { return _freeHintsValue; }
    std::int32_t hintsPackValue0() const { return _hintsPackValue0; }
    std::int32_t livesCountMax() const { return _livesCountMax; }
    std::int32_t liveAddCooldown() const { return _liveAddCooldown; }
    std::int32_t bannersOnLevel() const { return _bannersOnLevel; }
    std::int32_t intersOnLevel() const { return _intersOnLevel; }

    // Members the file leaves out keep their declared values.

    friend void from_json(const nlohmann::json& json, GameConstants& record);

private:
    std::int32_t _iqStartValue = 100;
    // Divisor for the day's IQ points: at 3, seven levels give 2 points. Zero or less gives none.
    std::int32_t _levelsToNextIq = 3;
    std::int32_t _hintsStartValue = 3;
    std::int32_t _freeHintsValue = 3;
    std::int32_t _hintsPackValue0 = 3;
    std::int32_t _livesCountMax = 5;
    // Seconds to regain one life, so 1800 is half an hour.
    std::int32_t _liveAddCooldown = 1800;
    std::int32_t _bannersOnLevel = 3;
    std::int32_t _intersOnLevel = 4;
};
