/*
 * Reads the entries in file order; a missing list becomes empty.
 */
#include "game/puzzle/model/LevelsList.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& json, LevelsList& list)
{
    list.levels = json.value("levels", std::vector<LevelInfo>());
}
