/*
 * Parses numbers by picking out the characters that matter, and checks signed texts. The integer
 * parsers share one template, and ToVector2 builds on ToFloat. VerifySignature splits the text
 * into lines, separates the stated signature from the body, and hashes the salted body through
 * Md5Sum. The functions keep no state between calls.
 */
#include "game/ui/StringExtension.h"

#include "platform/Md5.h"

#include <charconv>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Accumulates unsigned so that overflow wraps instead of being undefined.
template <class Int>
Int ParseInteger(std::string_view value)
{
    using Unsigned = std::make_unsigned_t<Int>;
    // "a1-2b3" gives 123, because the "-" comes after a digit and is skipped. For a 32-bit int,
    // "2147483648" wraps to -2147483648.
    Unsigned result = 0;
    bool negative = false;
    bool digits = false;
    for (char c : value) {
        if (IsDigit(c)) {
            result = static_cast<Unsigned>(result * 10u + static_cast<Unsigned>(c - '0'));
            digits = true;
        } else if (c == '-' && !digits) {
            negative = true;
        }
    }
    // Negating while still unsigned lets the smallest value through, whose positive counterpart
    // does not fit the signed type.
    if (negative)
        result = static_cast<Unsigned>(Unsigned{0} - result);
    return static_cast<Int>(result);
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Pieces of `text` between any of `separators`, empty pieces dropped.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The last piece sets `end` to the size, so `start` becomes size + 1 and the loop stops. An
    // empty text makes one pass and yields no piece.
    while (start <= text.size()) {
        size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

} // namespace

int StringExtension::ToInt(std::string_view value) { return ParseInteger<int>(value); }

std::int64_t StringExtension::ToLong(std::string_view value) { return ParseInteger<std::int64_t>(value); }

// Keeps the low eight bits: "300" gives 44 and "-1" gives 255.
std::uint8_t StringExtension::ToByte(std::string_view value) { return static_cast<std::uint8_t>(ToInt(value)); }

float StringExtension::ToFloat(std::string_view value)
{
    // Rebuilt as plain "digits.digits" so the conversion rounds correctly.
    std::string number = "0";
    bool negative = false;
    bool digits = false;
    bool fraction = false;
    for (char c : value) {
        if (IsDigit(c)) {
            number += c;
            digits = true;
        } else if (c == '-' && !digits) {
            negative = true;
        } else if ((c == ',' || c == '.') && !fraction) {
            // Only the first separator is kept, so "1.234,5" becomes "01.2345". The leading "0"
            // lets ".5" parse as "0.5".
            number += '.';
            fraction = true;
        }
    }
    if (!digits)
        return 0.0f;
    float result = 0.0f;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result);
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a float: what float arithmetic would reach.
        const bool huge = number.find_first_not_of('0') < number.find('.');
        // A non-zero digit ahead of the point means too large: 1 followed by 39 zeros gives
        // infinity. With an all-zero whole part the first other character is the point itself, so
        // the result is 0.
        result = huge ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    return negative ? -result : result;
}

Engine::Vector2 StringExtension::ToVector2(std::string_view value)
{
    const size_t comma = value.find(',');
    if (comma == std::string_view::npos)
        return {ToFloat(value), 0.0f};
    const std::string_view rest = value.substr(comma + 1);
    // The comma separates the parts here, so fractions need a point: "1,5" is x 1 and y 5.
    // Anything after a second comma is dropped.
    return {ToFloat(value.substr(0, comma)), ToFloat(rest.substr(0, rest.find(',')))};
}

std::optional<std::string> StringExtension::Md5Sum(std::string_view value)
{
    if (value.empty())
        return std::nullopt;
    return Platform::Md5::HexDigest(value);
}

std::optional<std::string> StringExtension::VerifySignature(std::string_view text, std::string_view signSalt)
{
    if (text.empty())
        return std::nullopt;
    std::optional<std::string> expected;
    std::string body;
    for (std::string_view line : SplitDroppingEmpty(text, "\r\n")) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.starts_with("timestamp")) {
            const std::vector<std::string_view> fields = SplitDroppingEmpty(trimmed, " \t");
            // A later timestamp line replaces an earlier one. Without a second field the signature
            // is empty, which no digest equals, so the check fails.
            expected = fields.size() > 1 ? std::string(fields[1]) : std::string();
        } else if (!trimmed.starts_with("#")) {
            // The untrimmed line is added, so leading and trailing blanks count towards the hash;
            // trimming only serves to recognise the line's kind.
            body += line;
        }
    }
    if (!expected)
        return std::nullopt;
    std::string salted(signSalt);
    salted += body;
    salted += signSalt;
    std::optional<std::string> actual = Md5Sum(salted);
    if (!actual || *actual != *expected)
        return std::nullopt;
    return actual;
}
