#include "game/core/InvariantText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace Modules::Core::Scripts::RemoteConfigs {

namespace {

constexpr std::string_view kCurrencySign = "\xC2\xA4"; // the invariant culture's, U+00A4
// Exponents beyond this say only "too large" or "too small".
constexpr int kExponentCap = 9999;

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text, bool nulsToo)
{
    const auto strip = [nulsToo](char c) { return IsWhite(c) || (nulsToo && c == '\0'); };
    while (!text.empty() && strip(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && strip(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerWord[i])
            return false;
    }
    return true;
}

// The value of a plain decimal number ("12.5e-3"), or nullopt when it is beyond a float.
std::optional<float> ToFloat(const std::string& number, int exponent, std::size_t integerDigits)
{
    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc() && end == number.data() + number.size())
        return value;
    if (error != std::errc::result_out_of_range)
        return std::nullopt;
    // Out of range one way or the other: a double tells which.
    double wide = 0;
    const auto [wideEnd, wideError] = std::from_chars(number.data(), number.data() + number.size(), wide);
    if (wideError == std::errc() && wideEnd == number.data() + number.size())
        return std::abs(wide) > std::numeric_limits<float>::max() ? std::nullopt : std::optional<float>(static_cast<float>(wide));
    return static_cast<long long>(exponent) + static_cast<long long>(integerDigits) > 0 ? std::nullopt : std::optional<float>(0.0f);
}

} // namespace

std::optional<bool> InvariantText::ToBoolean(std::string_view text)
{
    text = Trimmed(text, true);
    if (EqualsIgnoringCase(text, "true"))
        return true;
    if (EqualsIgnoringCase(text, "false"))
        return false;
    return std::nullopt;
}

std::optional<std::int32_t> InvariantText::ToInt32(std::string_view text)
{
    text = Trimmed(text, false);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<float> InvariantText::ConvertToFloat(std::string_view text)
{
    std::size_t p = 0;
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    const auto currencyAt = [&](std::size_t i) { return text.substr(std::min(i, text.size())).starts_with(kCurrencySign); };
    bool sign = false, parentheses = false, currency = false, negative = false;
    // One sign (while there is none yet) or one currency sign at p; false when there is neither.
    const auto takeSign = [&] {
        const char c = at(p);
        if (!sign && (c == '+' || c == '-')) {
            sign = true;
            negative = c == '-';
            ++p;
        } else if (!currency && currencyAt(p)) {
            currency = true;
            p += kCurrencySign.size();
        } else {
            return false;
        }
        return true;
    };

    // Before the digits: white space (not between a sign and the number, unless a currency sign came too),
    // one sign or an opening parenthesis, one currency sign.
    while (true) {
        const char c = at(p);
        if (IsWhite(c) && (!sign || currency)) {
            ++p;
        } else if (!sign && c == '(') {
            sign = parentheses = negative = true;
            ++p;
        } else if (!takeSign()) {
            break;
        }
    }

    // The digits, with one decimal point and thousands separators (after a digit, before the point).
    std::string number;
    std::size_t integerDigits = 0;
    bool digits = false, point = false;
    while (true) {
        const char c = at(p);
        if (IsDigit(c)) {
            digits = true;
            number += c;
            integerDigits += point ? 0 : 1;
        } else if (c == '.' && !point) {
            point = true;
            number += c;
        } else if (c != ',' || !digits || point) {
            break;
        }
        ++p;
    }
    if (!digits)
        return std::nullopt;

    int exponent = 0;
    if (at(p) == 'e' || at(p) == 'E') {
        std::size_t q = p + 1;
        bool negativeExponent = false;
        if (at(q) == '+' || at(q) == '-')
            negativeExponent = at(q++) == '-';
        if (IsDigit(at(q))) {
            while (IsDigit(at(q)))
                exponent = std::min(kExponentCap, exponent * 10 + (at(q++) - '0'));
            exponent = negativeExponent ? -exponent : exponent;
            p = q;
        }
    }

    // After: white space, the sign (when none came before), the closing parenthesis, the currency sign.
    while (true) {
        const char c = at(p);
        if (IsWhite(c)) {
            ++p;
        } else if (c == ')' && parentheses) {
            parentheses = false;
            ++p;
        } else if (!takeSign()) {
            break;
        }
    }
    if (parentheses)
        return std::nullopt;
    for (; p < text.size(); ++p)
        if (text[p] != '\0')
            return std::nullopt;

    const std::optional<float> magnitude = ToFloat(number + "e" + std::to_string(exponent), exponent, integerDigits);
    if (!magnitude)
        return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}

} // namespace Modules::Core::Scripts::RemoteConfigs
