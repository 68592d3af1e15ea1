#pragma once

#include "game/puzzle/model/LevelInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

// The levels in play order; position 0 is shown as level 1.
struct LevelsList {
    std::vector<LevelInfo> levels;

    bool operator==(const LevelsList&) const = default;
};

void from_json(const nlohmann::json& json, LevelsList& list);
