#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Platform {

// Texts by name in the order they were added, as the analytics SDKs take their
// event parameters once turned into text.
using TextMap = std::vector<std::pair<std::string, std::string>>;

// The map as a JSON object, in its order.
nlohmann::ordered_json ToJsonObject(const TextMap& texts);

} // namespace Platform
