#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Modules::Core::Scripts::RemoteConfigs {

// Strict readers of remote values, the same on every device whatever its
// language: the point is the decimal separator, the comma groups thousands.
class InvariantText {
public:
    // "true" or "false" in any letter case, white space around allowed.
    static std::optional<bool> ToBoolean(std::string_view text);
    // Optional white space around, an optional leading sign, decimal digits only; in range.
    static std::optional<std::int32_t> ToInt32(std::string_view text);
    // A number in any style: white space around, a sign before or after it or
    // parentheses for negative, a decimal point, thousands separators, an
    // exponent, the currency sign U+00A4 before or after. Values too large for a
    // float, and the infinity and not-a-number words, do not count as numbers.
    static std::optional<float> ConvertToFloat(std::string_view text);
};

} // namespace Modules::Core::Scripts::RemoteConfigs
