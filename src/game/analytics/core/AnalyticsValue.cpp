#include "game/analytics/core/AnalyticsValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Quorvane::Core::Platform::Analytics {

namespace {

template <class F>
std::string General(F value, int precision)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // The shortest round-trip digits, "d.ddde±X".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool negative = text.starts_with('-');
    const std::size_t mark = text.find('e');
    std::string digits;
    for (const char c : text.substr(negative ? 1 : 0, mark - (negative ? 1 : 0)))
        if (c != '.')
            digits += c;
    const int exponent = std::atoi(text.data() + mark + 1);
    const int count = static_cast<int>(digits.size());
    const int position = exponent + 1; // digits before the point
    std::string out = negative ? "-" : "";
    if (position > std::max(count, precision) || position < -3) {
        out += digits.substr(0, 1);
        if (count > 1)
            out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += std::string(exponent < 0 ? "E-" : "E+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    } else if (position <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-position), '0') + digits;
    } else if (position >= count) {
        out += digits + std::string(static_cast<std::size_t>(position - count), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(position)) + "." + digits.substr(static_cast<std::size_t>(position));
    }
    return out;
}

} // namespace

std::string AnalyticsValue::InvariantText(double value) { return General(value, 15); }

std::string AnalyticsValue::InvariantText(float value) { return General(value, 7); }

std::string AnalyticsValue::ToString() const
{
    struct Text {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool value) const { return value ? "True" : "False"; }
        std::string operator()(std::uint8_t value) const { return std::to_string(value); }
        std::string operator()(std::int16_t value) const { return std::to_string(value); }
        std::string operator()(std::int32_t value) const { return std::to_string(value); }
        std::string operator()(std::uint32_t value) const { return std::to_string(value); }
        std::string operator()(std::int64_t value) const { return std::to_string(value); }
        std::string operator()(float value) const { return InvariantText(value); }
        std::string operator()(double value) const { return InvariantText(value); }
        std::string operator()(const Decimal& value) const { return value.ToString(); }
        std::string operator()(const std::string& value) const { return value; }
    };
    return std::visit(Text{}, _value);
}

} // namespace Quorvane::Core::Platform::Analytics
