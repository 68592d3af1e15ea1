/*
 * Converts between a JSON array and a vector of 32-bit integers, refusing the whole text as soon
 * as one element does not fit. An empty array gives an empty list, not nullopt.
 */
#include "game/core/AbstractRemoteIntListField.h"

#include "engine/JsonReader.h"

#include <limits>

namespace Modules::Core::Scripts::RemoteConfigs {

std::optional<std::vector<std::int32_t>> AbstractRemoteIntListField::Parse(const std::string& text) const
{
    std::string error;
    const auto list = Engine::JsonReader::Read(text, error);
    if (!list || !list->is_array())
        return std::nullopt;
    std::vector<std::int32_t> values;
    for (const nlohmann::json& element : *list) {
        if (!element.is_number_integer())
            return std::nullopt;
        // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would
        // turn into -1 and pass the range check.
        if (element.is_number_unsigned() ? element.get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int32_t>::max()}
                                         : element.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                               element.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        values.push_back(element.get<std::int32_t>());
    }
    return values;
}

std::string AbstractRemoteIntListField::Json(const std::vector<std::int32_t>& value) const { return nlohmann::json(value).dump(); }

} // namespace Modules::Core::Scripts::RemoteConfigs
