/*
 * Pins down the exact text and values in which analytics events leave the game. Events are built
 * by chained AddParameter calls and printed for the log; single values and whole parameter lists
 * then go through AnalyticsValueConverter, which has a separate form for Firebase, for text and
 * for JSON. Decimal, which carries money amounts, is tested last, both for reading text and for
 * conversion from doubles. Most tests are tables, so a new value type or format rule is one more
 * row.
 */
#include "game/analytics/core/AnalyticsEvent.h"
#include "game/analytics/core/AnalyticsValueConverter.h"

#include "support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace {

using namespace Quorvane::Core::Platform::Analytics;
using testing::ElementsAre;
using testing::HasSubstr;

struct ToStringCase {
    const char* name;
    AnalyticsEvent event;
    const char* text;
};

TEST(AnalyticsEventTest, TextIsTheNameThenEachPairQuotedInOrder)
{
    // The printed form is for reading, not for parsing back: numbers are quoted like text, a bool
    // is capitalised, and quotes inside a value stay as they are.
    const ToStringCase cases[] = {
        {"no parameters", AnalyticsEvent("game_open_shop"), "game_open_shop ()"},
        {"one", AnalyticsEvent("ad_impression").AddParameter("currency", "USD"), "ad_impression (\"currency\": \"USD\")"},
        {"in the order added", AnalyticsEvent("e").AddParameter("z", 1).AddParameter("a", 2.5).AddParameter("m", true),
         "e (\"z\": \"1\", \"a\": \"2.5\", \"m\": \"True\")"},
        {"no value is empty", AnalyticsEvent("e").AddParameter("x", nullptr), "e (\"x\": \"\")"},
        {"quotes are not escaped", AnalyticsEvent("e").AddParameter("q", "say \"hi\""), "e (\"q\": \"say \"hi\"\")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.event.ToString(), c.text) << c.name;
}

TEST(AnalyticsEventTest, ARepeatedParameterNameIsLoggedAndTheFirstValueKept)
{
    LogCapture log;
    AnalyticsEvent event("e");
    // The repeated name costs an error in the log but does not throw, and the chain goes on; 3
    // stays and 4 is dropped.
    event.AddParameter("lives", 3).AddParameter("lives", 4);
    EXPECT_EQ(event.ToString(), "e (\"lives\": \"3\")");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("lives"));
}

// One value as each back-end receives it.
struct ConversionCase {
    const char* name;
    // The value as the game passes it in; the three fields after it are what the conversions must
    // make of it.
    AnalyticsValue value;
    ::Platform::IFirebaseAnalytics::Parameter::Value firebase;
    const char* text; // AppsFlyer and ByteBrew
    nlohmann::ordered_json json; // in-house and Facebook
};

TEST(AnalyticsValueConverterTest, EachBackEndReceivesItsOwnForm)
{
    const double third = 1.0 / 3.0;
    // Doubles turn to exponent form at 1E+15 and below 0.0001, so 123456789012345 and 0.0001 are
    // still plain; floats do so sooner, with 1e7 already "1E+07". A float reaches Firebase
    // widened, with its binary error, but JSON gets the short 0.1. A decimal keeps its trailing
    // zero in text only, and a missing value is the word "NULL" everywhere but in JSON.
    const ConversionCase cases[] = {
        {"int32", std::int32_t{-42}, std::int64_t{-42}, "-42", -42},
        {"int64", std::int64_t{9'000'000'000}, std::int64_t{9'000'000'000}, "9000000000", 9'000'000'000},
        {"int16", std::int16_t{-7}, std::int64_t{-7}, "-7", -7},
        {"byte", std::uint8_t{255}, std::int64_t{255}, "255", 255},
        {"uint32 is text to Firebase", std::uint32_t{4'000'000'000u}, std::string("4000000000"), "4000000000", 4'000'000'000u},
        {"double, point whatever the language", 2.5, 2.5, "2.5", 2.5},
        {"double, shortest digits", third, third, "0.3333333333333333", third},
        {"double, large", 1e15, 1e15, "1E+15", 1e15},
        {"double, long but plain", 123456789012345.0, 123456789012345.0, "123456789012345", 123456789012345.0},
        {"double, small", 0.0001, 0.0001, "0.0001", 0.0001},
        {"double, smaller", 0.00001, 0.00001, "1E-05", 0.00001},
        {"negative zero", -0.0, -0.0, "-0", -0.0},
        {"float", 0.1f, static_cast<double>(0.1f), "0.1", 0.1},
        {"float, large", 1e7f, 1e7, "1E+07", 1e7},
        {"float, eight digits", 12345678.0f, 12345678.0, "12345678", 12345678.0},
        {"decimal keeps its digits", *Decimal::Parse("1.50"), 1.5, "1.50", 1.5},
        {"no value", nullptr, std::string("NULL"), "NULL", nullptr},
        {"bool", true, std::string("True"), "True", true},
        {"text", "open_char_hint", std::string("open_char_hint"), "open_char_hint", "open_char_hint"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto firebase = AnalyticsValueConverter::ToFirebaseParameter("p", c.value);
        EXPECT_EQ(firebase.name, "p");
        EXPECT_EQ(firebase.value, c.firebase);
        EXPECT_EQ(AnalyticsValueConverter::ToText(c.value), c.text);
        EXPECT_EQ(AnalyticsValueConverter::ToJson(c.value), c.json);
    }
}

TEST(AnalyticsValueConverterTest, NotANumberAndInfinityHaveWords)
{
    // These words are fixed here because the C++ library would print its own, such as "nan" and
    // "inf".
    EXPECT_EQ(AnalyticsValueConverter::ToText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(AnalyticsValueConverter::ToText(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(AnalyticsValueConverter::ToText(std::numeric_limits<float>::infinity()), "Infinity");
}

TEST(AnalyticsValueConverterTest, MapsKeepTheirOrder)
{
    // The names are deliberately out of alphabetical order: a sorted container anywhere on the way
    // would give a, m, z.
    const AnalyticsParameters parameters{{"z", 1}, {"a", "x"}, {"m", nullptr}};
    const auto texts = AnalyticsValueConverter::ToText(parameters);
    EXPECT_THAT(texts, ElementsAre(std::pair<std::string, std::string>{"z", "1"}, std::pair<std::string, std::string>{"a", "x"},
                                   std::pair<std::string, std::string>{"m", "NULL"}));
    // Compared as dumped text, which shows the order of the keys as well as their values.
    EXPECT_EQ(AnalyticsValueConverter::ToJson(parameters).dump(), R"({"z":1,"a":"x","m":null})");
    const auto firebase = AnalyticsValueConverter::ToFirebaseParameters(parameters);
    ASSERT_EQ(firebase.size(), 3u);
    EXPECT_EQ(firebase[0].name, "z");
    EXPECT_EQ(firebase[2].value, ::Platform::IFirebaseAnalytics::Parameter::Value(std::string("NULL")));
}

TEST(DecimalTest, ReadsPlainDecimalTextAndRoundsDoublesToFifteenDigits)
{
    EXPECT_EQ(Decimal::Parse("-0.0125")->ToString(), "-0.0125");
    // A number needs digits on both sides of its point, and exponents, commas and blanks are
    // refused. Parse then returns an empty result, which has to be checked before it is
    // dereferenced.
    for (const char* bad : {"", "-", "1.", ".5", "1e5", "1,5", "1.2.3", " 1"})
        EXPECT_FALSE(Decimal::Parse(bad)) << bad;
    EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), "0.1");
    // Fifteen threes, one fewer than the sixteen ToText gives for the same double. Stopping at
    // fifteen digits cuts off the binary tail, so 0.1 becomes exactly 0.1 and sums of such values
    // stay exact.
    EXPECT_EQ(Decimal::FromDouble(1.0 / 3.0).ToString(), "0.333333333333333");
    EXPECT_EQ(Decimal::FromDouble(-1234.5).ToString(), "-1234.5");
    // A decimal is written out in full where a double of this size would turn to exponent form.
    EXPECT_EQ(Decimal::FromDouble(1e20).ToString(), "100000000000000000000");
    EXPECT_EQ(Decimal::FromDouble(0.0).ToString(), "0");
    EXPECT_DOUBLE_EQ(Decimal::FromDouble(0.0125).ToDouble(), 0.0125);
}

} // namespace
