// The web build's floating-point std::to_chars and std::from_chars (src/platform/web/
// FloatCharconv.h), run under Node by tests/web/charconv.test.mjs: each case against the
// text or value the standard asks for.
#include "TestChecks.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

using TestChecks::Check;

template <typename T> std::string Text(T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : "<error>";
}

template <typename T> std::string Text(T value, std::chars_format format)
{
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : "<error>";
}

template <typename T> std::string Text(T value, std::chars_format format, int precision)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : "<error>";
}

template <typename T> void Writes(const std::string& got, const char* expected, T value)
{
    Check(got == expected, "to_chars(" + std::to_string(value) + ") gave \"" + got + "\", not \"" + expected + "\"");
}

// from_chars on `text`: whether it reads, how many characters, and the value.
template <typename T> void Reads(const char* text, std::errc error, std::size_t used, T expected)
{
    T value = static_cast<T>(-12345);
    const std::string input = text;
    const auto result = std::from_chars(input.data(), input.data() + input.size(), value);
    const bool sameValue = std::isnan(expected) ? std::isnan(value) : value == expected;
    Check(result.ec == error && static_cast<std::size_t>(result.ptr - input.data()) == used && sameValue,
          std::string("from_chars(\"") + text + "\") read " + std::to_string(result.ptr - input.data()) + " characters as " +
              std::to_string(value));
}

} // namespace

int main()
{
    // The shortest text that reads back, fixed or scientific, whichever is shorter.
    Writes(Text(0.1f), "0.1", 0.1f);
    Writes(Text(1.0f / 3.0f), "0.33333334", 1.0f / 3.0f);
    Writes(Text(123456.0f), "123456", 123456.0f);
    Writes(Text(1e20f), "1e+20", 1e20f);
    Writes(Text(1.5e-7f), "1.5e-07", 1.5e-7f);
    Writes(Text(-2.5f), "-2.5", -2.5f);
    Writes(Text(0.0f), "0", 0.0f);
    Writes(Text(-0.0f), "-0", -0.0f);
    Writes(Text(0.1), "0.1", 0.1);
    Writes(Text(1.0 / 3.0), "0.3333333333333333", 1.0 / 3.0);
    Writes(Text(1e100), "1e+100", 1e100);
    Writes(Text(std::numeric_limits<float>::infinity()), "inf", 1.0f);
    Writes(Text(-std::numeric_limits<double>::infinity()), "-inf", 1.0);
    Writes(Text(std::numeric_limits<double>::quiet_NaN()), "nan", 1.0);
    // A format without a precision: the shortest text in that format.
    Writes(Text(0.1f, std::chars_format::scientific), "1e-01", 0.1f);
    Writes(Text(1234.5, std::chars_format::scientific), "1.2345e+03", 1234.5);
    Writes(Text(1e20f, std::chars_format::fixed), "100000002004087734272", 1e20f);
    Writes(Text(0.25, std::chars_format::general), "0.25", 0.25);
    // With a precision: printf's.
    Writes(Text(2.375f, std::chars_format::fixed, 1), "2.4", 2.375f);
    Writes(Text(12.0, std::chars_format::fixed, 0), "12", 12.0);
    Writes(Text(1234.5, std::chars_format::scientific, 2), "1.23e+03", 1234.5);
    Writes(Text(0.0001234, std::chars_format::general, 3), "0.000123", 0.0001234);
    // The round trip of every text it writes.
    for (const float value : {0.1f, 3.14159274f, 1e-30f, 6.02e23f, 16777217.0f, std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::denorm_min()}) {
        const std::string text = Text(value);
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        Check(back == value, "the text " + text + " reads back to its float");
    }

    // The general form, strictly: no space or '+' ahead, the longest form that fits.
    Reads("1.5", std::errc(), 3, 1.5);
    Reads("-0.25e2", std::errc(), 7, -25.0);
    Reads(".5", std::errc(), 2, 0.5);
    Reads("5.", std::errc(), 2, 5.0);
    Reads("1e", std::errc(), 1, 1.0);
    Reads("1e+", std::errc(), 1, 1.0);
    Reads("2E3x", std::errc(), 3, 2000.0);
    Reads("0x10", std::errc(), 1, 0.0);
    Reads("INF", std::errc(), 3, std::numeric_limits<double>::infinity());
    Reads("-infinity", std::errc(), 9, -std::numeric_limits<double>::infinity());
    Reads("nan(abc)", std::errc(), 8, std::numeric_limits<double>::quiet_NaN());
    Reads("nan(", std::errc(), 3, std::numeric_limits<double>::quiet_NaN());
    Reads("+1", std::errc::invalid_argument, 0, -12345.0);
    Reads(" 1", std::errc::invalid_argument, 0, -12345.0);
    Reads("-", std::errc::invalid_argument, 0, -12345.0);
    Reads(".", std::errc::invalid_argument, 0, -12345.0);
    Reads("", std::errc::invalid_argument, 0, -12345.0);
    // Out of range: said, and the value left alone.
    Reads("1e999", std::errc::result_out_of_range, 5, -12345.0);
    Reads("1e39", std::errc::result_out_of_range, 4, -12345.0f);
    Reads("3.4e38", std::errc(), 6, 3.4e38f);

    return TestChecks::Summary();
}
