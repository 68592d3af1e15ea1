/*
 * Stores the level index as JSON under a single key and gives read-only access to it.
 */
#pragma once

#include "game/core/ScriptableSingleton.h"
#include "game/puzzle/LevelsList.h"

#include <nlohmann/json.hpp>

#include <string_view>

// The packaged settings record that carries the level index.
class LevelsData : public ScriptableSingleton<LevelsData> {
public:
    static constexpr std::string_view LEVELS_FOLDER_NAME = "Levels";
    static constexpr std::string_view LEVELS_JSON_NAME = "levels";

    const LevelsList& levelsList() const { return _levelsList; }

    friend void from_json(const nlohmann::json& json, LevelsData& data)
    {
        // Without a "_levelsList" key the result is a default LevelsList, not an error; value()
        // throws if the record is not a JSON object.
        data._levelsList = json.value("_levelsList", LevelsList());
    }
    friend void to_json(nlohmann::json& json, const LevelsData& data)
    {
        json = nlohmann::json{{"_levelsList", data._levelsList}};
    }

private:
    LevelsList _levelsList;
};
