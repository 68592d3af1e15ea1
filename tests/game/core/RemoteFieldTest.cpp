/*
 * Feeds tables of texts to each kind of remote field marker and compares the typed value that
 * comes out, with nullopt standing for a refusal. Most tests go through Parsed, which joins
 * TryParse and the cast to the expected type. The later tests cover number ranges, the JSON text
 * that a good value is stored as, and the key suffix. Nothing here needs a runtime or a server.
 */
#include "game/ads/BannerPosition.h"
#include "game/core/FirebaseRemoteField.h"
#include "game/core/IAttributeSuffix.h"
#include "game/core/InvariantText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Modules::Core::Scripts::RemoteConfigs;
using Quorvane::Core::Ads::BannerPosition;

// What a marker makes of `text`: the value, or nullopt when it refuses it.
template <class T>
std::optional<T> Parsed(const RemoteField& marker, const std::string& text)
{
    // The cast below is exact: a float marker that stored a double would throw here, so the helper
    // checks the stored type along with the value.
    std::any value;
    if (!marker.TryParse(text, value))
        return std::nullopt;
    return std::any_cast<T>(value);
}

TEST(RemoteFieldTest, FloatsReadEveryNumberStyleTheSameOnEveryDevice)
{
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // Literals such as "\xC2\xA4" "7" are split because a hex escape takes in every hex digit that
    // follows it, the 7 included. Too small and too large are treated differently: 1e-50 rounds to
    // 0 and is accepted, while 1e39 lies beyond the largest float, about 3.4e38, and is refused.
    const std::vector<Case> cases = {
        // plain, white space around
        {"10", 10.0f}, {"  2.5  ", 2.5f}, {"\t8\n", 8.0f}, {".5", 0.5f}, {"5.", 5.0f}, {"0", 0.0f},
        // signs before or after, parentheses for negative
        {"+3", 3.0f}, {"-3", -3.0f}, {"3-", -3.0f}, {"3+", 3.0f}, {"3 -", -3.0f}, {"(4.5)", -4.5f}, {"(4.5) ", -4.5f},
        // the comma groups thousands (anywhere in the whole part); only the point starts a fraction
        {"1,234.5", 1234.5f}, {"1,5", 15.0f}, {"1,,2", 12.0f},
        // exponents
        {"1e3", 1000.0f}, {"2.5E-2", 0.025f}, {"1e+2", 100.0f}, {"1e-50", 0.0f}, {"3.4028235e38", std::numeric_limits<float>::max()},
        // the invariant currency sign, before or after
        {"\xC2\xA4" "7", 7.0f}, {"7\xC2\xA4", 7.0f}, {"-\xC2\xA4" "7", -7.0f}, {"\xC2\xA4-7", -7.0f}, {"-\xC2\xA4 7", -7.0f},
        // refused
        {"", std::nullopt}, {" ", std::nullopt}, {"abc", std::nullopt}, {"1.2.3", std::nullopt}, {",5", std::nullopt},
        {"1.5,0", std::nullopt}, {"- 5", std::nullopt}, {"--5", std::nullopt}, {"-5-", std::nullopt}, {"(-5)", std::nullopt},
        {"(5", std::nullopt}, {"5)", std::nullopt}, {"1e", std::nullopt}, {"e5", std::nullopt}, {"0x10", std::nullopt},
        {"1 000", std::nullopt}, {"5 5", std::nullopt}, {"\xC2\xA4\xC2\xA4" "5", std::nullopt}, {"5\xE2\x82\xAC", std::nullopt},
        {"NaN", std::nullopt}, {"Infinity", std::nullopt}, {"1e39", std::nullopt}, {"-1e39", std::nullopt},
    };
    for (const Case& c : cases) {
        // The converter and the marker must agree on every text. The marker's empty range {} sets
        // no limit, so negative values pass as well.
        EXPECT_EQ(InvariantText::ConvertToFloat(c.text), c.value) << "'" << c.text << "'";
        EXPECT_EQ(Parsed<float>(RemoteFloatField("k", {}, false), c.text), c.value) << "'" << c.text << "'";
    }
    // -0 equals 0 in a comparison, so the table could not tell them apart; only the sign bit can.
    const auto negativeZero = InvariantText::ConvertToFloat("-0");
    ASSERT_TRUE(negativeZero);
    EXPECT_TRUE(std::signbit(*negativeZero));
}

TEST(RemoteFieldTest, IntsAreDecimalDigitsWithALeadingSignInRange)
{
    // Stricter than floats: no grouping comma, no trailing sign and no exponent. Leading zeros do
    // not mean octal, so "007" is 7. The smallest value is written as -2147483647 - 1 because
    // 2147483648 does not fit an int literal.
    const std::vector<std::pair<const char*, std::optional<std::int32_t>>> cases = {
        {"42", 42}, {" -7 ", -7}, {"+0", 0}, {"007", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"99999999999999999999", std::nullopt}, {"1.0", std::nullopt},
        {"1,000", std::nullopt}, {"7-", std::nullopt}, {"- 7", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt},
        {"0x1", std::nullopt}, {"1e3", std::nullopt}, {"seven", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Parsed<std::int32_t>(RemoteIntField("k", {}, false), text), value) << "'" << text << "'";
}

TEST(RemoteFieldTest, BoolsAreTheTwoWordsInAnyCase)
{
    // White space around the word is dropped, but numbers and short forms do not stand in for it.
    const std::vector<std::pair<const char*, std::optional<bool>>> cases = {
        {"true", true}, {"False", false}, {" TRUE ", true}, {"tRuE\n", true},
        {"yes", std::nullopt}, {"1", std::nullopt}, {"t", std::nullopt}, {"", std::nullopt}, {"truee", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Parsed<bool>(RemoteBoolField("k", false), text), value) << "'" << text << "'";
}

TEST(RemoteFieldTest, StringsLoseTheirSurroundingQuotesAndOnlyEmptyTextFails)
{
    // All the quotes at the ends go, so ""twice"" loses both pairs, and a lone quote leaves an
    // empty string that still counts as a value. "C:\path" is not valid JSON, as \p is no escape,
    // so it only loses its quotes and keeps the backslash.
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
        {"abc", "abc"}, {"\"quoted\"", "quoted"}, {"\"\"twice\"\"", "twice"}, {"\"", ""}, {" spaced ", " spaced "}, {"", std::nullopt},
        // a whole JSON string reads as what it holds; anything else keeps its backslashes
        {R"("say \"hi\"")", "say \"hi\""}, {R"("C:\path")", "C:\\path"}, {R"(a\"b)", "a\\\"b"},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Parsed<std::string>(RemoteStringField("k", false), text), value) << "'" << text << "'";
}

TEST(RemoteFieldTest, EnumsAreAnExactMemberNameOrAMembersNumber)
{
    const RemoteEnumField<BannerPosition> marker("banner_position", Quorvane::Core::Ads::BannerPositionMembers(), false);
    // A number may have spaces around it, but a name may not: " 2 " is Bottom while "Top " is
    // refused. 0 and 3 belong to no member, so they are refused instead of being cast.
    const std::vector<std::pair<const char*, std::optional<BannerPosition>>> cases = {
        {"Top", BannerPosition::Top}, {"Bottom", BannerPosition::Bottom}, {"1", BannerPosition::Top}, {" 2 ", BannerPosition::Bottom},
        {"top", std::nullopt}, {"Top ", std::nullopt}, {"3", std::nullopt}, {"0", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Parsed<BannerPosition>(marker, text), value) << "'" << text << "'";
}

TEST(RemoteFieldTest, IntListsAreJsonArraysOfIntegers)
{
    using List = std::vector<std::int32_t>;
    // An empty array is a value and not a refusal. One bad element refuses the whole list, be it a
    // fraction, a quoted number or 2147483648, which is one past the 32-bit range.
    const std::vector<std::pair<const char*, std::optional<List>>> cases = {
        {"[1,2,3]", List{1, 2, 3}}, {" [ -4 ] ", List{-4}}, {"[]", List{}},
        {"", std::nullopt}, {"[1.5]", std::nullopt}, {"[\"1\"]", std::nullopt}, {"{}", std::nullopt}, {"1", std::nullopt},
        {"[2147483648]", std::nullopt}, {"[1,", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Parsed<List>(RemoteIntListField("k", false), text), value) << "'" << text << "'";
}

struct Reward {
    std::int32_t amount = 0;
    std::string item;
    // EXPECT_EQ on optional rewards needs the comparison.
    bool operator==(const Reward&) const = default;
    // Generates the conversions from and to JSON. The generated reader throws on a missing member
    // or one of the wrong type, which the marker has to turn into a refusal.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Reward, amount, item)
};

TEST(RemoteFieldTest, JsonObjectsAreReadIntoTheirType)
{
    // The last text is valid JSON with the right members, but "three" is no integer, so nothing is
    // half filled in.
    const std::vector<std::pair<const char*, std::optional<Reward>>> cases = {
        {R"({"amount": 3, "item": "hint"})", Reward{3, "hint"}},
        {"   ", std::nullopt}, {"", std::nullopt}, {"{", std::nullopt}, {"[1]", std::nullopt}, {R"({"amount": "three", "item": "x"})", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Parsed<Reward>(RemoteJSONField<Reward>("k", false), text), value) << "'" << text << "'";
}

TEST(RemoteFieldTest, ANumberOutsideItsRangeIsRefusedAsOneOfTheWrongKindIs)
{
    // Both bounds belong to the range, so 0 and 10 pass while -1 and 11 do not.
    const RemoteIntField attempts("k", {0, 10}, false);
    const RemoteFloatField cooldown("k", {0, 86400}, false);
    for (const auto& [text, value] : std::vector<std::pair<std::string, std::optional<std::int32_t>>>{
             {"0", 0}, {"10", 10}, {"-1", std::nullopt}, {"11", std::nullopt}, {"2147483647", std::nullopt}})
        EXPECT_EQ(Parsed<std::int32_t>(attempts, text), value) << text;
    // "(5)" is well formed and reads as -5, so it is the range that refuses it. 86400.5 can be
    // held exactly by a float, so it does not round down onto the limit.
    for (const auto& [text, value] : std::vector<std::pair<std::string, std::optional<float>>>{
             {"0", 0.0f}, {"86400", 86400.0f}, {"-0.5", std::nullopt}, {"(5)", std::nullopt}, {"86400.5", std::nullopt}, {"99999999999", std::nullopt}})
        EXPECT_EQ(Parsed<float>(cooldown, text), value) << text;
    // The same words appear after "not" in the logged refusal, as in "not a number from 0 to
    // 3600".
    EXPECT_EQ(attempts.Expected(), "a whole number from 0 to 10");
    EXPECT_EQ(cooldown.Expected(), "a number from 0 to 86400");
}

// The JSON text of a value is what the last good value is kept as; it must read back as the same value.
TEST(RemoteFieldTest, JsonTextsReadBackAsTheSameValue)
{
    // Writes a value with JsonText and reads it back through the same marker. If reading fails,
    // back stays empty and the caller's cast throws after the failed expectation.
    const auto roundTrip = [](const RemoteField& marker, std::any value) {
        std::any back;
        EXPECT_TRUE(marker.TryParse(marker.JsonText(value), back)) << marker.JsonText(value);
        return back;
    };
    EXPECT_EQ(std::any_cast<bool>(roundTrip(RemoteBoolField("k", false), false)), false);
    EXPECT_EQ(std::any_cast<std::int32_t>(roundTrip(RemoteIntField("k", {}, false), std::int32_t{-5})), -5);
    EXPECT_EQ(std::any_cast<float>(roundTrip(RemoteFloatField("k", {}, false), 0.3f)), 0.3f);
    // The shortest text that reads back as the same float; widened to double first, it would print
    // as 0.30000001192092896.
    EXPECT_EQ(RemoteFloatField("k", {}, false).JsonText(0.3f), "0.3");
    // The text with its own quotes is the hard one: kept raw, it would lose them on reading.
    // Stored as an escaped JSON string, it comes back whole.
    for (const std::string text : {"plain text", "say \"hi\"", "\"quoted\"", "back\\slash", "two\nlines", "\""})
        EXPECT_EQ(std::any_cast<std::string>(roundTrip(RemoteStringField("k", false), text)), text);
    const RemoteEnumField<BannerPosition> position("k", Quorvane::Core::Ads::BannerPositionMembers(), false);
    // Enums are kept by number, which the marker accepts as readily as a name.
    EXPECT_EQ(position.JsonText(BannerPosition::Bottom), "2");
    EXPECT_EQ(std::any_cast<BannerPosition>(roundTrip(position, BannerPosition::Bottom)), BannerPosition::Bottom);
    EXPECT_EQ(std::any_cast<std::vector<std::int32_t>>(roundTrip(RemoteIntListField("k", false), std::vector<std::int32_t>{4, 5})),
              (std::vector<std::int32_t>{4, 5}));
}

class Suffix final : public IAttributeSuffix {
public:
    std::string RemoteFieldSuffix() const override { return "inter"; }
};

TEST(RemoteFieldTest, TheSuffixJoinsTheKeyOnlyWhenAskedForAndProvided)
{
    const Suffix suffix;
    // The last argument asks for the suffix, yet the name stays bare until one is provided. Then
    // it is joined with an underscore: ad_cooldown_value and inter give ad_cooldown_value_inter.
    RemoteFloatField suffixed("ad_cooldown_value", {}, true);
    EXPECT_EQ(suffixed.Name(), "ad_cooldown_value");
    suffixed.SetNameSuffix(&suffix);
    EXPECT_EQ(suffixed.Name(), "ad_cooldown_value_inter");
    RemoteFloatField plain("ads_inter_load_timeout", {}, false);
    // Given a suffix without having asked for one, the marker ignores it.
    plain.SetNameSuffix(&suffix);
    EXPECT_EQ(plain.Name(), "ads_inter_load_timeout");
}

} // namespace
