#include "game/core/AbstractRemoteStringField.h"

#include "engine/JsonReader.h"

namespace Modules::Core::Scripts::RemoteConfigs {

std::optional<std::string> AbstractRemoteStringField::Parse(const std::string& text) const
{
    if (text.empty())
        return std::nullopt;
    // A whole JSON string (what an applied value is kept as) reads as the string it writes,
    // so a value with quotes, backslashes or control characters inside comes back unchanged.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        std::string error;
        const auto literal = Engine::JsonReader::Read(text, error);
        if (literal && literal->is_string())
            return literal->get<std::string>();
    }
    const std::size_t first = text.find_first_not_of('"');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of('"') - first + 1);
}

std::string AbstractRemoteStringField::Json(const std::string& value) const
{
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Modules::Core::Scripts::RemoteConfigs
