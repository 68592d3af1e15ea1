/*
 * Carries the main path's level index from the settings JSON to LevelsLoader, and names the folder
 * that resource paths start with.
 */
#pragma once

#include "game/core/ScriptableSingleton.h"
#include "game/puzzle/model/LevelsList.h"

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
        // An absent member gives an empty index, but a null one throws.
        data._levelsList = json.value("_levelsList", LevelsList());
    }

private:
    LevelsList _levelsList;
};
