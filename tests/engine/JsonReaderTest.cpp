// What comes from outside is read as nlohmann reads it, but never deeper than the fixed depth.
#include "engine/JsonReader.h"

#include <gtest/gtest.h>

namespace {

using Engine::JsonReader;

// Opens `depth` times, then closes as often: `Nested(2)` is `[[]]`. When `open` holds two
// brackets, as `{"a":[` does, each repeat adds two levels.
std::string Nested(std::size_t depth, const std::string& open = "[", const std::string& close = "]")
{
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += open;
    for (std::size_t i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(JsonReader, ReadsDocumentsAsTheLibrarysOwnParserDoes)
{
    const std::string texts[] = {
        "0", "-12", "18446744073709551615", "1.5e3", "true", "null", R"("a\nb\u00e9")", "[]", "{}",
        R"({"b": 1, "a": [1, {"c": null, "d": [[], {}]}, "x"], "e": {"f": {"g": false}}})",
        R"({"k": 1, "k": [2], "z": 0})", // a repeated key keeps its last value
        R"([[1, 2], [3, [4, [5]]], {"deep": [{"deeper": {}}]}])",
        " \n[1]\t",
    };
    for (const std::string& text : texts) {
        std::string error;
        const auto read = JsonReader::Read(text, error);
        ASSERT_TRUE(read) << text << ": " << error;
        EXPECT_EQ(*read, nlohmann::json::parse(text)) << text;
        const auto ordered = JsonReader::Read<nlohmann::ordered_json>(text, error);
        ASSERT_TRUE(ordered) << text;
        // Compared as text because the default `json` sorts its keys, so the comparison above
        // can't see a change in member order.
        EXPECT_EQ(ordered->dump(), nlohmann::ordered_json::parse(text).dump()) << text << ": members in their order";
    }
}

TEST(JsonReader, TextThatIsNotJsonIsRefusedWithTheParsersReason)
{
    // `1e999` is well-formed but too large for a double, so it is refused for its range and not
    // its syntax.
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "[1] x", "1e999", "nul"}) {
        std::string error;
        EXPECT_FALSE(JsonReader::Read(text, error)) << text;
        // `rfind` from position 0 can match only at the start, which makes this a prefix check.
        EXPECT_EQ(error.rfind("not valid JSON: [json.exception.", 0), 0u) << text << ": " << error;
    }
}

TEST(JsonReader, ADocumentNestedDeeperThanTheLimitIsRefused)
{
    struct Case {
        std::string text;
        bool read;
    };
    const std::size_t limit = JsonReader::kMaxDepth;
    // The cases sit on both sides of the limit of 128. 64 repeats of an object holding an array
    // make exactly 128, and one more array around them makes 129. Two siblings of 127 inside one
    // array reach 128 each, which passes only if closing a bracket lowers the depth again; a count
    // of all brackets opened would reach 255.
    const Case cases[] = {
        {Nested(limit), true},
        {Nested(limit + 1), false},
        {Nested(limit / 2, "{\"a\":[", "]}"), true},
        {"[" + Nested(limit / 2, "{\"a\":[", "]}") + "]", false},
        {"[" + Nested(limit - 1) + "," + Nested(limit - 1) + "]", true},
        // Refused where it goes too deep, before the rest of the text is read.
        {std::string(limit + 1, '[') + "x", false},
        {Nested(60000), false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto read = JsonReader::Read(c.text, error);
        // Only the first 40 characters are shown, as the longest case is 120,000.
        EXPECT_EQ(read.has_value(), c.read) << c.text.substr(0, 40) << "...: " << error;
        // A successful read must leave `error` empty.
        EXPECT_EQ(error, c.read ? "" : "nested deeper than 128 levels") << c.text.substr(0, 40);
    }
}

} // namespace
