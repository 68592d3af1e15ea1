#pragma once

#include "game/puzzle/model/LevelInfo.h"

#include <nlohmann/json.hpp>

#include <vector>

// The levels in play order; position 0 is shown as level 1.
struct LevelsList {
    std::vector<LevelInfo> levels;

    bool operator==(const LevelsList&) const = default;
};

inline void from_json(const nlohmann::json& json, LevelsList& list)
{
    list.levels = json.value("levels", std::vector<LevelInfo>());
}
