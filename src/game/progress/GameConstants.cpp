/*
 * Reads the tuning values from JSON, key by key, so a partial file is enough. Each key is the
 * member's own name, and a new member needs its line here to be loaded.
 */
#include "game/progress/GameConstants.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& json, GameConstants& record)
{
    // A missing key takes the declared value, overwriting what the record held; a value of the
    // wrong type throws.
    const GameConstants defaults;
    record._iqStartValue = json.value("_iqStartValue", defaults._iqStartValue);
    record._levelsToNextIq = json.value("_levelsToNextIq", defaults._levelsToNextIq);
    record._hintsStartValue = json.value("_hintsStartValue", defaults._hintsStartValue);
    record._freeHintsValue = json.value("_freeHintsValue", defaults._freeHintsValue);
    record._hintsPackValue0 = json.value("_hintsPackValue0", defaults._hintsPackValue0);
    record._livesCountMax = json.value("_livesCountMax", defaults._livesCountMax);
    record._liveAddCooldown = json.value("_liveAddCooldown", defaults._liveAddCooldown);
    record._bannersOnLevel = json.value("_bannersOnLevel", defaults._bannersOnLevel);
    record._intersOnLevel = json.value("_intersOnLevel", defaults._intersOnLevel);
}
