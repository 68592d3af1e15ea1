/*
 * Checks the text parsers for numbers and vectors, the MD5 helper and the signature check built on
 * it. The parsers report no errors: they skip characters they cannot use and fall back to zero.
 * The digest and the signature check return an optional, which is empty when there is no result.
 * The signature tests build their expected value with the same digest helper, which is itself
 * checked against known digests.
 */
#include "game/ui/StringExtension.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

TEST(StringExtensionTest, IntegerParsersSkipWhatIsNotADigit)
{
    struct Case {
        const char* text;
        int expected;
    };
    // Digits are joined across whatever stands between them, and a minus counts only before the
    // first digit: "a-1b2" gives -12 but "12-3" gives 123. A second minus does not cancel the
    // first. One past the largest int wraps round to the smallest.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"42", 42},
        {"-7", -7},
        {"a-1b2", -12},
        {"12-3", 123},
        {"--5", -5},
        {"1,5", 15},
        {" 9 9 ", 99},
        {"+8", 8},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtension::ToInt(c.text), c.expected) << '"' << c.text << '"';

    EXPECT_EQ(StringExtension::ToLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(StringExtension::ToLong("x-40000000000"), -40'000'000'000);
    EXPECT_EQ(StringExtension::ToLong("a-1b2"), -12);

    EXPECT_EQ(StringExtension::ToByte("255"), 255);
    EXPECT_EQ(StringExtension::ToByte("256"), 0);
    // Bytes keep the value modulo 256: 300 - 256 = 44, and -1 becomes 255.
    EXPECT_EQ(StringExtension::ToByte("300"), 44);
    EXPECT_EQ(StringExtension::ToByte("-1"), 255);
}

TEST(StringExtensionTest, FloatParserTakesCommaOrPointAsTheSeparator)
{
    struct Case {
        const char* text;
        float expected;
    };
    // The first comma or point sets the decimal place and later ones are dropped, so "1,2.3" is
    // 1.23. Exponents are not understood: "1e5" loses its letter and reads 15. 16777217 is 2^24 +
    // 1, which a float cannot hold, so it rounds to its even neighbour; values beyond the range
    // become infinity or zero.
    const Case cases[] = {
        {"", 0.0f},
        {"abc", 0.0f},
        {".", 0.0f},
        {"1,5", 1.5f},
        {"1.5", 1.5f},
        {"-0.25", -0.25f},
        {"0.1", 0.1f},
        {"1.2.3", 1.23f},
        {"1,2.3", 1.23f},
        {"x-3,5y", -3.5f},
        {"12-3.5", 123.5f},
        {".5", 0.5f},
        {"7.", 7.0f},
        {"1e5", 15.0f},
        {"16777217", 16777216.0f},
        {"1000000000000000000000000000000000000000000000", std::numeric_limits<float>::infinity()},
        {"-1000000000000000000000000000000000000000000000", -std::numeric_limits<float>::infinity()},
        {"0.0000000000000000000000000000000000000000000000000001", 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtension::ToFloat(c.text), c.expected) << '"' << c.text << '"';
}

TEST(StringExtensionTest, Vector2ParserSplitsAtTheFirstComma)
{
    struct Case {
        const char* text;
        Engine::Vector2 expected;
    };
    // The comma parts the coordinates here, so a fraction needs a point. An absent part is 0, and
    // a second comma ends y: "1,2,3" gives y = 2, not 2.3.
    const Case cases[] = {
        {"", {0, 0}},
        {"3", {3, 0}},
        {"1.5,2", {1.5f, 2}},
        {"-1.5, -2.25", {-1.5f, -2.25f}},
        {",4", {0, 4}},
        {"1,2,3", {1, 2}},
    };
    for (const Case& c : cases) {
        const Engine::Vector2 parsed = StringExtension::ToVector2(c.text);
        EXPECT_EQ(parsed.x, c.expected.x) << '"' << c.text << '"';
        EXPECT_EQ(parsed.y, c.expected.y) << '"' << c.text << '"';
    }
}

TEST(StringExtensionTest, Md5SumIsLowerCaseHexAndNoneForEmptyText)
{
    // MD5 does define a digest for empty input, but the helper returns no value for it, so callers
    // must test the result before using it.
    EXPECT_EQ(StringExtension::Md5Sum(""), std::nullopt);
    EXPECT_EQ(StringExtension::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(StringExtension::Md5Sum("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
}

namespace {

const std::string kSalt = "pepper";

// What the signing tool writes: the digest of salt + body + salt on a timestamp line.
std::string Signature(const std::string& body) { return *StringExtension::Md5Sum(kSalt + body + kSalt); }

std::string Upper(std::string text)
{
    // The cast matters because std::toupper is undefined for negative char values.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

TEST(StringExtensionTest, VerifySignatureChecksTheBodyWithoutCommentsAndBreaks)
{
    // The literals join into one string: the digest covers the lines without their breaks, but
    // with their leading and trailing blanks and tabs.
    const std::string body = "first line" "  indented, kept as is " "\tlast";
    const std::string signature = Signature(body);
    // Both kinds of line break, an empty line, an indented comment and the timestamp line must all
    // drop out for the rest to equal the body. The date after the signature is ignored.
    const std::string signedText = "# written by the signing tool\r\n"
                                   "first line\r\n"
                                   "\n"
                                   "  indented, kept as is \n"
                                   "   # a comment after blanks\n"
                                   "timestamp\t" + signature + "\t2026-12-23\n"
                                   "\tlast";
    EXPECT_EQ(StringExtension::VerifySignature(signedText, kSalt), signature);

    struct Case {
        const char* name;
        std::string text;
        std::string salt;
    };
    // Each of these must give no value rather than a wrong signature. The upper-case entry shows
    // that the comparison is case-sensitive, and the commented-out line that hiding content
    // changes the digest.
    const Case refused[] = {
        {"empty", "", kSalt},
        {"no signature line", "first line\nlast", kSalt},
        {"changed body", "first line\ntimestamp " + signature + "\nlast!", kSalt},
        {"line turned into a comment", "#first line\n  indented, kept as is \ntimestamp " + signature + "\n\tlast",
         kSalt},
        {"other salt", signedText, "salt"},
        {"signature in upper case", "first line\n  indented, kept as is \ntimestamp " + Upper(signature) + "\n\tlast",
         kSalt},
        {"no signature field", "first line\ntimestamp\n", kSalt},
    };
    for (const Case& c : refused)
        EXPECT_EQ(StringExtension::VerifySignature(c.text, c.salt), std::nullopt) << c.name;

    // Blanks between the fields do not matter; the last timestamp line counts.
    const std::string spaced = "timestamp   deadbeef\nfirst line\n  indented, kept as is \n"
                               "  timestamp    " + signature + "   \n\tlast\n";
    // The earlier timestamp line must also stay out of the body, or its text would change the
    // digest.
    EXPECT_EQ(StringExtension::VerifySignature(spaced, kSalt), signature);
}
