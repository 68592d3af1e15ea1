#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// Numbers as a person writes them on a command line or in a script, read strictly:
// an optional minus sign and decimal digits (no zeros in front), for a decimal then an
// optional point and more digits. Nothing else counts as a number: no spaces, plus sign,
// exponent, hexadecimal, infinity or text after it, and nothing outside [min, max].
class StrictNumber {
public:
    static std::optional<std::int64_t> Integer(std::string_view text, std::int64_t min, std::int64_t max);
    static std::optional<double> Decimal(std::string_view text, double min, double max);
};

} // namespace Engine
