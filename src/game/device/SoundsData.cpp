/*
 * Fills SoundsData from its JSON record through a table of keys and target fields, so a further
 * sound needs a row here as well as a member. An absent key leaves its field as it was.
 */
#include "game/device/SoundsData.h"

#include "engine/Logger.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& json, SoundsData& data)
{
    if (!json.is_object()) {
        Engine::Logger::Warning("SoundsData is not a record; every sound is silent");
        return;
    }
    // The key also serves as the name in SoundData's warnings, which shows which entry is
    // malformed.
    const struct {
        const char* key;
        SoundData* field;
    } entries[] = {
        {"_mainTheme", &data._mainTheme}, {"_btnClick", &data._btnClick}, {"_error", &data._error},
        {"_success", &data._success},     {"_win", &data._win},
    };
    for (const auto& entry : entries)
        if (const auto found = json.find(entry.key); found != json.end())
            *entry.field = SoundData::FromJson(*found, entry.key);
}
