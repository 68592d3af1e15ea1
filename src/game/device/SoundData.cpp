/*
 * Builds a SoundData from authored JSON, starting from the defaults and overwriting only the
 * fields that can be read. Problems are logged through Malformed and never thrown by the checks
 * here, so loading goes on.
 */
#include "game/device/SoundData.h"

#include "engine/Logger.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace {

void Malformed(std::string_view where, std::string_view field, std::string_view fallback)
{
    Engine::Logger::Warning("Sound '" + std::string(where) + "': '" + std::string(field) +
                            "' is malformed, using " + std::string(fallback));
}

// Accepts finite numbers from zero upwards: 0.5 and 0 pass, while -1 or "loud" is logged and gives
// the fallback. An absent field gives the fallback without a log line.
float ReadFactor(const nlohmann::json& json, std::string_view where, const char* field, float fallback)
{
    const auto found = json.find(field);
    if (found == json.end())
        return fallback;
    if (found->is_number()) {
        const float value = found->get<float>();
        if (std::isfinite(value) && value >= 0.0f)
            return value;
    }
    Malformed(where, field, std::to_string(fallback));
    return fallback;
}

} // namespace

SoundData SoundData::FromJson(const nlohmann::json& json, std::string_view where)
{
    SoundData data;
    if (!json.is_object()) {
        Malformed(where, "record", "no sound");
        return data;
    }
    if (const auto clip = json.find("clip"); clip != json.end()) {
        // The type is checked first because get<std::string>() throws on a non-string value.
        if (clip->is_string())
            data.clip = Engine::AudioClip::Load(clip->get<std::string>());
        else
            Malformed(where, "clip", "no clip");
    }
    data.volume = ReadFactor(json, where, "volume", data.volume);
    data.pitch = ReadFactor(json, where, "pitch", data.pitch);
    return data;
}
