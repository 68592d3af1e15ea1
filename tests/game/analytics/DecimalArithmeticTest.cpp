/*
 * Checks decimal sums and rounding by comparing printed text, so trailing zeros count: 0.10 + 0.2
 * must print 0.30, not 0.3.
 */
#include "game/analytics/core/Decimal.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Quorvane::Core::Platform::Analytics::Decimal;

// Dereferences the result of Parse unchecked, so pass only text that parses.
Decimal D(const char* text) { return *Decimal::Parse(text); }

TEST(DecimalArithmeticTest, SumsAreExactAndKeepTheLargerNumberOfPlaces)
{
    // The twenty-digit row does not fit in 64 bits, and a zero sum prints without a minus sign.
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"0", "0.01", "0.01"},       {"0.01", "0.01", "0.02"},     {"0.10", "0.2", "0.30"},      {"0.99999", "0.00001", "1.00000"},
        {"9.5", "0.5", "10.0"},      {"123", "0.001", "123.001"},  {"-0.5", "0.25", "-0.25"},    {"0.25", "-0.5", "-0.25"},
        {"-1.5", "-1.5", "-3.0"},    {"0.1", "-0.1", "0.0"},       {"99999999999999999999", "1", "100000000000000000000"},
    };
    for (const auto& [a, b, sum] : cases)
        EXPECT_EQ((D(a) + D(b)).ToString(), sum) << a << " + " << b;
}

TEST(DecimalArithmeticTest, RoundingGoesToTheNearestAndAMidpointToTheEvenNeighbour)
{
    // At five places 0.000015 is 1.5 units and goes to 2, 0.000025 is 2.5 units and also goes to
    // 2. Values with fewer places are not padded.
    const std::vector<std::tuple<const char*, int, const char*>> cases = {
        {"0.000012345", 5, "0.00001"}, {"0.000015", 5, "0.00002"}, {"0.000025", 5, "0.00002"}, {"0.0000250001", 5, "0.00003"},
        {"1.234565", 5, "1.23456"},    {"1.234575", 5, "1.23458"}, {"0.0125", 5, "0.0125"},    {"9.999995", 5, "10.00000"},
        {"-0.000015", 5, "-0.00002"},  {"-0.000001", 5, "0.00000"}, {"2.5", 0, "2"},            {"3.5", 0, "4"},
        {"7", 5, "7"},
    };
    for (const auto& [value, decimals, rounded] : cases)
        EXPECT_EQ(D(value).Round(decimals).ToString(), rounded) << value << " to " << decimals;
}

} // namespace
