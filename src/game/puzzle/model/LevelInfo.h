#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// One entry of the level index: the level's base name and the numbers of its alternative versions.
struct LevelInfo {
    std::string id;
    std::vector<std::int32_t> variants;

    bool operator==(const LevelInfo&) const = default;
};

inline void from_json(const nlohmann::json& json, LevelInfo& info)
{
    info.id = json.value("id", std::string());
    info.variants = json.value("variants", std::vector<std::int32_t>());
}
