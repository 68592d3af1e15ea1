/*
 * Turns a parameter value into invariant text. ToString visits the variant and picks the writer
 * for the type held; both floating types meet in General. That takes the shortest digits from
 * std::to_chars, has DecimalDigits split them into digits and exponent, and then chooses between
 * plain and scientific notation.
 */
#include "game/analytics/core/AnalyticsValue.h"

#include "game/analytics/core/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Quorvane::Core::Platform::Analytics {

namespace {

template <class F>
std::string General(F value, int precision)
{
    // NaN and the infinities leave first, since std::to_chars writes them as words with no digits
    // or exponent to split.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // The shortest round-trip digits, "d.ddde±X".
    char buffer[64];
    // The value keeps its own type here: 0.1f gives "1e-01", while the same float widened to
    // double would need many more digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const DecimalDigits number = DecimalDigits::FromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    const int position = number.exponent + 1; // digits before the point
    // With precision 15, 1e15 has position 16 and turns scientific, while 123456789012345 has
    // position 15 and stays plain. On the small side 0.0001 has position -3 and stays plain;
    // 0.00001 has -4 and becomes "1E-05".
    const bool scientific = position > std::max(static_cast<int>(number.digits.size()), precision) || position < -3;
    return scientific ? number.Scientific() : number.Plain();
}

} // namespace

std::string AnalyticsValue::InvariantText(double value) { return General(value, 15); }

std::string AnalyticsValue::InvariantText(float value) { return General(value, 7); }

std::string AnalyticsValue::ToString() const
{
    struct Text {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool value) const { return value ? "True" : "False"; }
        // std::to_string promotes the byte to int, so 65 reads "65", not "A".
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
