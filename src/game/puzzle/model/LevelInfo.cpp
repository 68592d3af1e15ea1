/*
 * Reads a level entry; absent members become empty, wrongly typed ones throw.
 */
#include "game/puzzle/model/LevelInfo.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& json, LevelInfo& info)
{
    info.id = json.value("id", std::string());
    info.variants = json.value("variants", std::vector<std::int32_t>());
}
