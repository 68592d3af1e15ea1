/*
 * Reads a number in two steps: Written checks the spelling, then std::from_chars converts it and
 * the range is tested. The spelling comes first because from_chars alone would take "007", or
 * "inf" for a double. Failure at either step gives nullopt.
 */
#include "engine/StrictNumber.h"

#include <charconv>

namespace Engine {

namespace {

// The length of the run of digits at the start of `text`.
std::size_t Digits(std::string_view text)
{
    std::size_t count = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9')
        ++count;
    return count;
}

// -?(0|[1-9][0-9]*), and with `point` then (\.[0-9]+)?
bool Written(std::string_view text, bool point)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    // "0" and "-12" pass. "007" fails as a run of 3 that starts with a zero, and "-" or ".5" as an
    // empty run.
    const std::size_t whole = Digits(text);
    // As JSON writes numbers: no zeros before the first digit that counts.
    if (whole == 0 || (whole > 1 && text.front() == '0'))
        return false;
    text.remove_prefix(whole);
    if (text.empty())
        return true;
    if (!point || text.front() != '.')
        return false;
    text.remove_prefix(1);
    // "1." has no digit after the point, and "1.5x" has one digit in two characters, so both fail.
    return !text.empty() && Digits(text) == text.size();
}

} // namespace

std::optional<std::int64_t> StrictNumber::Integer(std::string_view text, std::int64_t min, std::int64_t max)
{
    if (!Written(text, false))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for 64 bits is reported in error.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<double> StrictNumber::Decimal(std::string_view text, double min, double max)
{
    if (!Written(text, true))
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Put as a negated test so that a NaN bound refuses the value.
    if (error != std::errc() || end != text.data() + text.size() || !(value >= min && value <= max))
        return std::nullopt;
    return value;
}

} // namespace Engine
