/*
 * Reads the level index from the settings record, empty when absent.
 */
#include "game/puzzle/model/LevelsData.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& json, LevelsData& data)
{
    data._levelsList = json.value("_levelsList", LevelsList());
}
