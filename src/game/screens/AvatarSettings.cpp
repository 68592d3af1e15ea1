/*
 * Fills a character record from JSON, field by field. Read handles plain values and leaves the
 * field alone when its key is absent; ReadEnum goes through Read and adds a range check. The part
 * indexes are taken as they come, because the view accepts ones outside its lists.
 */
#include "game/screens/AvatarSettings.h"

#include "engine/Logger.h"

#include <nlohmann/json.hpp>

namespace {

template <class T> void Read(const nlohmann::json& json, const char* key, T& field)
{
    const auto found = json.find(key);
    if (found == json.end())
        return;
    try {
        // The value is converted in full before the assignment, so a colour array with too few
        // numbers cannot leave the field half changed.
        field = found->get<T>();
    } catch (const nlohmann::json::exception&) {
        Engine::Logger::Warning(std::string("AvatarSettings: '") + key + "' of '" + json.value("id", std::string()) +
                                "' is not readable; the default is kept");
    }
}

template <class E> void ReadEnum(const nlohmann::json& json, const char* key, E& field, int count)
{
    // Starts from the field's present value, so a missing key passes the range check and changes
    // nothing. The count is exclusive: with 3 skin colours, 0 to 2 are accepted and 3 is refused.
    std::int32_t value = static_cast<std::int32_t>(field);
    Read(json, key, value);
    if (value >= 0 && value < count)
        field = static_cast<E>(value);
    else
        Engine::Logger::Warning(std::string("AvatarSettings: '") + key + "' is out of range; the default is kept");
}

} // namespace

void from_json(const nlohmann::json& json, AvatarSettings& settings)
{
    if (!json.is_object())
        return;
    Read(json, "id", settings.id);
    Read(json, "tongue", settings.tongue);
    Read(json, "wrinkles", settings.wrinkles);
    ReadEnum(json, "skinColor", settings.skinColor, 3);
    ReadEnum(json, "headSize", settings.headSize, 2);
    ReadEnum(json, "bodySize", settings.bodySize, 2);
    ReadEnum(json, "noseSize", settings.noseSize, 2);
    Read(json, "beardIndex", settings.beardIndex);
    Read(json, "hairIndex", settings.hairIndex);
    Read(json, "chainIndex", settings.chainIndex);
    Read(json, "headdressIndex", settings.headdressIndex);
    Read(json, "glassesIndex", settings.glassesIndex);
    Read(json, "clothesIndex", settings.clothesIndex);
    Read(json, "eyebrowsIndex", settings.eyebrowsIndex);
    Read(json, "backgroundColor", settings.backgroundColor);
}
