/*
 * Copies the pairs into a JSON object in list order; a repeated name keeps its first place and
 * takes the last value.
 */
#include "platform/TextMap.h"

#include <nlohmann/json.hpp>

namespace Platform {

nlohmann::ordered_json ToJsonObject(const TextMap& texts)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : texts)
        object[name] = value;
    return object;
}

} // namespace Platform
