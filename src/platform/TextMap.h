#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Platform {

// Texts by name in the order they were added, as the analytics SDKs take their
// event parameters once turned into text.
using TextMap = std::vector<std::pair<std::string, std::string>>;

// The map as a JSON object, in its order.
inline nlohmann::ordered_json ToJsonObject(const TextMap& texts)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : texts)
        object[name] = value;
    return object;
}

} // namespace Platform
