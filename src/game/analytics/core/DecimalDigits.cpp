/*
 * Splits scientific text into sign, digits and exponent, and writes those parts back in plain or
 * scientific notation. FromScientific fills the fields; Plain and Scientific only read them and
 * expect at least one digit.
 */
#include "game/analytics/core/DecimalDigits.h"

#include <cstdlib>

namespace Quorvane::Core::Platform::Analytics {

DecimalDigits DecimalDigits::FromScientific(std::string_view text)
{
    DecimalDigits number;
    number.negative = text.starts_with('-');
    const std::size_t start = number.negative ? 1 : 0;
    const std::size_t mark = text.find_first_of("eE");
    // Without an exponent mark, the count is still large enough to take the rest of the text.
    for (const char c : text.substr(start, mark - start))
        if (c != '.')
            number.digits += c;
    // The copy gives std::atoi the terminating null that a string_view may lack; it reads "+02" as
    // 2 and "-05" as -5.
    if (mark != std::string_view::npos)
        number.exponent = std::atoi(std::string(text.substr(mark + 1)).c_str());
    return number;
}

std::string DecimalDigits::Plain() const
{
    const int count = static_cast<int>(digits.size());
    // Digits "12" with exponent -4 have position -3, so three zeros follow "0." and give
    // "0.00012". With exponent 3 the position is 4, and two zeros are appended: "1200".
    const int position = exponent + 1; // digits before the point
    std::string out = negative ? "-" : "";
    if (position <= 0)
        out += "0." + std::string(static_cast<std::size_t>(-position), '0') + digits;
    else if (position >= count)
        out += digits + std::string(static_cast<std::size_t>(position - count), '0');
    else
        out += digits.substr(0, static_cast<std::size_t>(position)) + "." + digits.substr(static_cast<std::size_t>(position));
    return out;
}

std::string DecimalDigits::Scientific() const
{
    std::string out = negative ? "-" : "";
    out += digits.substr(0, 1);
    if (digits.size() > 1)
        out += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    return out + (exponent < 0 ? "E-" : "E+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
}

} // namespace Quorvane::Core::Platform::Analytics
