#include "game/analytics/core/Decimal.h"

#include "game/analytics/core/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdio>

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
    // Fifteen significant digits, "d.dddddddddddddde±X", without the trailing zeros.
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.14e", value);
    DecimalDigits number = DecimalDigits::FromScientific(scientific);
    while (number.digits.size() > 1 && number.digits.back() == '0')
        number.digits.pop_back();
    if (number.digits == "0")
        return Decimal();
    return Decimal(number.Plain());
}

double Decimal::ToDouble() const
{
    double value = 0;
    std::from_chars(_text.data(), _text.data() + _text.size(), value);
    return value;
}

} // namespace Quorvane::Core::Platform::Analytics
