/*
 * Pins down which strings StrictNumber accepts as decimals or integers. A table runs each text
 * through both parsers with the same limits, and a second test pushes digits past what the result
 * types can hold. A refusal is an empty optional, so no number doubles as an error code.
 */
#include "engine/StrictNumber.h"

#include <gtest/gtest.h>

#include <limits>

using Engine::StrictNumber;

namespace {

TEST(StrictNumber, TakesPlainDecimalsInRangeAndNothingElse)
{
    // Two results per text, because the parsers differ: 0.25 is a decimal but no integer.
    const struct {
        const char* text;
        std::optional<double> decimal;      // as a decimal from -10 to 86400
        std::optional<std::int64_t> integer; // as an integer from -10 to 86400
    } cases[] = {
        {"0", 0.0, 0},
        {"5", 5.0, 5},
        {"-3", -3.0, -3},
        {"0.25", 0.25, std::nullopt},
        {"86400", 86400.0, 86400},
        {"0.05", 0.05, std::nullopt},
        {"007", std::nullopt, std::nullopt},
        {"-0", -0.0, 0},
        {"86400.5", std::nullopt, std::nullopt},
        {"-11", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
        {"+5", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {".5", std::nullopt, std::nullopt},
        {"5.", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"\xD9\xA3", std::nullopt, std::nullopt}, // an Arabic-Indic digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The limits are inclusive. -0.0 compares equal to 0.0, so the "-0" row does not check the
        // sign.
        EXPECT_EQ(StrictNumber::Decimal(c.text, -10.0, 86400.0), c.decimal);
        EXPECT_EQ(StrictNumber::Integer(c.text, -10, 86400), c.integer);
    }
}

TEST(StrictNumber, DigitsBeyondTheTypesRangeAreRefusedNotWrapped)
{
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(StrictNumber::Integer("9223372036854775807", 0, kMax), kMax);
    EXPECT_EQ(StrictNumber::Integer("9223372036854775808", 0, kMax), std::nullopt);
    EXPECT_EQ(StrictNumber::Integer("99999999999999999999999", 0, kMax), std::nullopt);
    // Four hundred nines exceed the largest double, about 1.8e308, and must give nothing instead
    // of infinity.
    EXPECT_EQ(StrictNumber::Decimal(std::string(400, '9'), 0.0, std::numeric_limits<double>::max()), std::nullopt);
}

} // namespace
