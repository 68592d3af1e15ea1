#include "game/analytics/core/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Quorvane::Core::Platform::Analytics {

std::optional<Decimal> Decimal::Parse(std::string_view text)
{
    std::size_t i = text.starts_with('-') ? 1 : 0;
    std::size_t digits = 0, point = 0;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            ++digits;
        else if (text[i] == '.' && point == 0 && digits > 0)
            point = i;
        else
            return std::nullopt;
    }
    if (digits == 0 || (point != 0 && point == text.size() - 1))
        return std::nullopt;
    return Decimal(std::string(text));
}

Decimal Decimal::FromDouble(double value)
{
    if (!std::isfinite(value))
        return Decimal();
    // "d.dddddddddddddde±X": the digits and where the point goes.
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.14e", value);
    const std::string_view text = scientific;
    const bool negative = text.starts_with('-');
    const std::size_t mark = text.find('e');
    std::string digits;
    for (const char c : text.substr(negative ? 1 : 0, mark - (negative ? 1 : 0)))
        if (c != '.')
            digits += c;
    int exponent = std::atoi(scientific + mark + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return Decimal();
    std::string result;
    if (exponent < 0) {
        result = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
        result = digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        result = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." + digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return Decimal(negative ? "-" + result : result);
}

double Decimal::ToDouble() const
{
    double value = 0;
    std::from_chars(_text.data(), _text.data() + _text.size(), value);
    return value;
}

} // namespace Quorvane::Core::Platform::Analytics
