/*
 * Reads a float field's text and writes its value back; the range is checked afterwards, in the
 * inherited Parse.
 */
#include "game/core/AbstractRemoteFloatField.h"

#include "game/core/InvariantText.h"

#include <array>
#include <charconv>

namespace Modules::Core::Scripts::RemoteConfigs {

std::optional<float> AbstractRemoteFloatField::ParseNumber(const std::string& text) const { return InvariantText::ConvertToFloat(text); }

std::string AbstractRemoteFloatField::Json(const float& value) const
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars adds no terminating zero, so result.ptr marks where the text ends.
    return std::string(buffer.data(), result.ptr);
}

} // namespace Modules::Core::Scripts::RemoteConfigs
