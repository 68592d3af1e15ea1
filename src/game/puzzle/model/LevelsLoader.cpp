/*
 * Turns a level's position or name into a resource path and parses that file anew on every call,
 * keeping no cache. The index comes from Initialize or InitializePool, whichever runs first,
 * because both test the same flag. Lookups by position need that index and end in the lookup by
 * name, which works without it.
 */
#include "game/puzzle/model/LevelsLoader.h"

#include "engine/Logger.h"
#include "engine/Resources.h"
#include "game/puzzle/model/LevelsData.h"
#include "game/ui/log/Log.h"

#include <nlohmann/json.hpp>

void LevelsLoader::Initialize()
{
    if (_initialized)
        return;
    _levelsList = LevelsData::Instance().levelsList();
    _initialized = true;
}

void LevelsLoader::InitializePool(std::string_view folder)
{
    if (_initialized)
        return;
    // Set before reading, so a missing or broken index is neither read again nor reported twice.
    _initialized = true;
    const std::string path = PoolIndexPath(folder);
    const auto text = Engine::Resources::LoadText(path);
    if (!text)
        return;
    // Bad syntax and a member of the wrong type both throw, and either one leaves the pool empty.
    try {
        nlohmann::json::parse(*text).get_to(_levelsList);
    } catch (const std::exception& error) {
        _levelsList = {};
        Log::Error("[LevelsLoader] ERROR!!! pool index '" + path + "' is unreadable: " + error.what());
    }
}

std::string LevelsLoader::LevelNameAt(int levelIndex) const
{
    return levelIndex >= 0 && levelIndex < levelsCount() ? _levelsList.levels[static_cast<std::size_t>(levelIndex)].id : std::string();
}

std::optional<GlyphicaLevel> LevelsLoader::LevelDataForLevelWithIndex(int levelIndex, int variant) const
{
    if (levelIndex < 0 || levelIndex >= levelsCount())
        return std::nullopt;
    const LevelInfo& info = _levelsList.levels[static_cast<std::size_t>(levelIndex)];
    if (variant < 0)
        return LevelDataForLevelWithName(info.id);
    if (info.variants.empty()) {
        Log::Error("[LevelsLoader] ERROR!!! variants are empty");
        return std::nullopt;
    }
    // Wraps round, so no variant from 0 up is out of range: with variants 2, 5 and 7, variant 4
    // gives position 1, and the id "intro" becomes "intro.5".
    const auto chosen = info.variants[static_cast<std::size_t>(variant) % info.variants.size()];
    return LevelDataForLevelWithName(info.id + "." + std::to_string(chosen));
}

std::optional<GlyphicaLevel> LevelsLoader::LevelDataForLevelWithName(const std::string& levelName) const
{
    const std::string path = ResourcePath(levelName);
    const auto text = Engine::Resources::LoadText(path);
    if (!text)
        return std::nullopt;
    std::string error;
    std::vector<std::string> warnings;
    auto level = GlyphicaLevel::FromJson(*text, error, &warnings);
    // Logged before the level is checked, so warnings gathered ahead of a refusal are not lost.
    if (!warnings.empty()) {
        std::string joined;
        for (const std::string& warning : warnings)
            joined += (joined.empty() ? "" : ", ") + warning;
        Engine::Logger::Warning("[LevelsLoader] level '" + path + "': " + joined);
    }
    if (!level) {
        Log::Error("[LevelsLoader] ERROR!!! level '" + path + "' is unreadable: " + error);
        return std::nullopt;
    }
    // For a variant this is the full name with its suffix, not the bare id.
    level->name = levelName;
    return level;
}

std::string LevelsLoader::ResourcePath(const std::string& levelName)
{
    // Packaged files keep their .json extension; level names never carry it.
    return std::string(LevelsData::LEVELS_FOLDER_NAME) + "/" + levelName + ".json";
}

std::string LevelsLoader::PoolIndexPath(std::string_view folder)
{
    return std::string(LevelsData::LEVELS_FOLDER_NAME) + "/" + std::string(folder) + "/index.json";
}
