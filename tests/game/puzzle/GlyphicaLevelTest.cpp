/*
 * Checks how level text becomes a GlyphicaLevel, and when it is refused. FromJson returns an empty
 * result with a reason in its error argument, or a level, plus warnings if the caller passes a
 * list for them. Two tables of cases cover the refusals: text or members that cannot be read, and
 * boards that read well but could not be won. The latter are built as levels and written out with
 * json() first, so they also pass through the writer.
 */
#include "game/puzzle/model/GlyphicaLevel.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

TEST(GlyphicaLevel, ReadsEveryMemberAndIgnoresOthers)
{
    std::string error;
    const auto level = GlyphicaLevel::FromJson(R"({
        "size": 2, "seed": 7, "quote": "Go on", "author": "Someone", "description": "A line",
        "solution": ["G", "O", "O", "N"], "puzzle": ["0", "O", "3", "N"], "secrets": ["G"],
        "extra": {"nested": [1, 2]}, "name": "from the file"
    })",
                                               error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->size, 2);
    EXPECT_EQ(level->seed, 7);
    EXPECT_EQ(level->quote, "Go on");
    EXPECT_EQ(level->author, "Someone");
    EXPECT_EQ(level->description, "A line");
    EXPECT_THAT(level->solution, ElementsAre("G", "O", "O", "N"));
    EXPECT_THAT(level->puzzle, ElementsAre("0", "O", "3", "N"));
    EXPECT_THAT(level->secrets, ElementsAre("G"));
    EXPECT_EQ(level->name, "") << "the loader names the record, not the file";
    // Four entries at two to a row make two rows.
    EXPECT_EQ(level->rowsCount(), 2);
}

TEST(GlyphicaLevel, MissingMembersReadAsDefaults)
{
    std::string error;
    const auto level = GlyphicaLevel::FromJson(R"({"size": 1, "solution": ["A"], "puzzle": ["0"]})", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->seed, 0);
    EXPECT_EQ(level->quote, "");
    EXPECT_EQ(level->author, "");
    EXPECT_EQ(level->description, "");
    EXPECT_THAT(level->secrets, IsEmpty());
}

TEST(GlyphicaLevel, JsonRoundTrips)
{
    // The quotation marks must be escaped, and the two-byte É must survive, in both directions.
    GlyphicaLevel level(3, 12, "A \"quoted\" line", "Author", "About it", {"A", " ", "\xC3\x89"}, {"0", " ", "\xC3\x89"}, {"A"});
    level.name = "level_009";
    std::string error;
    const auto copy = GlyphicaLevel::FromJson(level.json(), error);
    ASSERT_TRUE(copy) << error;
    GlyphicaLevel expected = level;
    // json() writes the name but FromJson does not read it back, so the copy is compared against a
    // level without one.
    expected.name.clear();
    EXPECT_EQ(*copy, expected);
    EXPECT_THAT(level.json(), HasSubstr(R"("name":"level_009")"));
}

struct BadCase {
    // Names the case in the test's output through CaseName(). GoogleTest needs such names to be
    // unique and made of letters, digits and underscores.
    const char* name;
    const char* text;
    // A fragment to look for, not the whole message.
    const char* reason;
};

class BadLevelText : public testing::TestWithParam<BadCase> {};

TEST_P(BadLevelText, IsRefusedWithAReason)
{
    std::string error;
    EXPECT_FALSE(GlyphicaLevel::FromJson(GetParam().text, error));
    EXPECT_THAT(error, HasSubstr(GetParam().reason));
}

// The size, solution and puzzle have no usable default, so a wrong kind is refused, and null
// counts as missing: a null size reads as 0. The huge size is 2^32 + 1, which cut down to 32 bits
// would pass as 1. In bad_utf8, the byte C3 opens a two-byte character that never ends. In
// short_solution, five puzzle entries at size 2 make two full rows, so the fifth is left out and
// four cells need an answer, but only three are given.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLevelText,
    testing::Values(BadCase{"empty", "", "not valid JSON"}, BadCase{"truncated", R"({"size": 5, "puzzle": ["0",)", "not valid JSON"},
                    BadCase{"array", "[1, 2]", "not a JSON object"},
                    BadCase{"bad_utf8", "{\"quote\": \"\xC3\"}", "not valid JSON"},
                    BadCase{"size_text", R"({"size": "5"})", "'size' is not a 32-bit integer"},
                    BadCase{"size_fraction", R"({"size": 5.5})", "'size' is not a 32-bit integer"},
                    BadCase{"size_huge", R"({"size": 4294967297})", "'size' is not a 32-bit integer"},
                    BadCase{"puzzle_object", R"({"size": 1, "puzzle": {"a": "0"}})", "'puzzle' is not an array"},
                    BadCase{"puzzle_number", R"({"size": 1, "puzzle": [0]})", "'puzzle' holds an entry"},
                    BadCase{"size_null", R"({"size": null, "solution": ["A"], "puzzle": ["0"]})", "'size' is 0"},
                    BadCase{"solution_null", R"({"size": 1, "solution": null, "puzzle": ["0"]})", "'solution' has 0 entries"},
                    BadCase{"solution_number", R"({"size": 1, "solution": [1], "puzzle": ["0"]})", "'solution' holds an entry"},
                    BadCase{"negative_seed", R"({"size": 1, "seed": -3, "solution": ["A"], "puzzle": ["0"]})", "'seed' is negative"},
                    BadCase{"no_size", R"({"solution": ["A"], "puzzle": ["0"]})", "'size' is 0"},
                    BadCase{"negative_size", R"({"size": -2, "solution": ["A"], "puzzle": ["0"]})", "'size' is -2"},
                    BadCase{"short_puzzle", R"({"size": 5, "solution": ["A","B","C","D","E"], "puzzle": ["0","0","0","0"]})",
                            "'puzzle' has 4 entries, less than one row of 5"},
                    BadCase{"short_solution", R"({"size": 2, "solution": ["A","B","C"], "puzzle": ["0","0","0","0","0"]})",
                            "'solution' has 3 entries for 4 cells"}),
    CaseName());

// The seed, quote, author, description and secrets can be left out, so an unreadable value falls
// back to the default instead of costing the whole level. Null is the same as leaving the member
// out and gives no warning, while a wrong kind gives one for each member. A single bad entry drops
// the entire secrets list.
TEST(GlyphicaLevel, NullOrWrongKindMembersWithADefaultTakeItWithAWarning)
{
    struct Case {
        const char* members; // added to a playable one-cell level
        std::size_t warnings;
    };
    for (const Case& c : {Case{R"("secrets": null, "quote": null, "seed": null)", 0}, Case{R"("secrets": [null])", 1},
                          Case{R"("seed": "1")", 1}, Case{R"("quote": 5)", 1}, Case{R"("author": [], "description": {})", 2},
                          Case{R"("secrets": "AB", "seed": 2.5)", 2}}) {
        // The members are appended after a comma, so a case must supply at least one or the text
        // is not valid JSON.
        const std::string text = std::string(R"({"size": 1, "solution": ["A"], "puzzle": ["0"], )") + c.members + "}";
        std::string error;
        std::vector<std::string> warnings;
        const auto level = GlyphicaLevel::FromJson(text, error, &warnings);
        ASSERT_TRUE(level) << c.members << ": " << error;
        EXPECT_EQ(warnings.size(), c.warnings) << c.members;
        for (const std::string& warning : warnings)
            EXPECT_THAT(warning, HasSubstr("read as missing"));
        EXPECT_EQ(level->seed, 0) << c.members;
        EXPECT_EQ(level->quote, "");
        EXPECT_THAT(level->secrets, IsEmpty());
    }
}

struct UnwinnableCase {
    const char* name;
    int size;
    std::vector<std::string> solution, puzzle;
    const char* reason;
};

class UnwinnableLevel : public testing::TestWithParam<UnwinnableCase> {};

TEST_P(UnwinnableLevel, IsRefusedNamingTheCell)
{
    const UnwinnableCase& c = GetParam();
    // The constructor accepts such a board; the refusal comes when its text is read back.
    const GlyphicaLevel level(c.size, 0, "", "", "", c.solution, c.puzzle, {});
    std::string error;
    EXPECT_FALSE(GlyphicaLevel::FromJson(level.json(), error));
    EXPECT_THAT(error, HasSubstr(c.reason));
}

// Messages count cells from 0 but rows and columns from 1: at size 2, cell 1 is row 1, column 2.
// An answer still to be typed must be a single character that has a key, which rules out two
// letters, lower case, É and "#". Locks are judged too: at least one unsolved cell must be open,
// and a lock must face an existing neighbour.
INSTANTIATE_TEST_SUITE_P(
    Boards, UnwinnableLevel,
    testing::Values(
        UnwinnableCase{"two_characters", 2, {"A", "BC"}, {"0", "0"}, "cell 1 (row 1, column 2): no key types its answer \"BC\""},
        UnwinnableCase{"lower_case", 2, {"A", "b"}, {"0", "0"}, "cell 1 (row 1, column 2): no key types its answer \"b\""},
        UnwinnableCase{"accented", 2, {"\xC3\x89", "A"}, {"0", "0"}, "cell 0 (row 1, column 1): no key types"},
        UnwinnableCase{"hash", 2, {"A", "#"}, {"0", " "}, "cell 1 (row 1, column 2): no key types its answer \"#\""},
        UnwinnableCase{"all_locked", 2, {"A", "B", "C", "D"}, {"4", "4", "1", "1"}, "every cell still to solve is locked"},
        UnwinnableCase{"lock_off_the_edge", 2, {"A", "B"}, {"0", "1"}, "cell 1 (row 1, column 2): locked on a side with no neighbour"}),
    CaseName());

// Cells 0, 1 and 5 show their own answer in the puzzle. Cells 3 and 4 carry "0" just like the
// hidden A in cell 2, yet count as shown because their answers are a full stop and a space.
TEST(GlyphicaLevel, WhatStartsShownNeedsNoKey)
{
    // Given answers, punctuation and gaps are never typed; a given lower-case letter is fine.
    const GlyphicaLevel level(3, 0, "", "", "", {"\xC3\x89", "b", "A", ".", " ", "-"}, {"\xC3\x89", "b", "0", "0", "0", "-"}, {});
    std::string error;
    EXPECT_TRUE(GlyphicaLevel::FromJson(level.json(), error)) << error;
}

TEST(GlyphicaLevel, ANestedIgnoredMemberIsHarmlessUntilItNestsTooDeepToRead)
{
    // Opens and closes the same number of arrays, so the text is valid JSON at any depth. At 100
    // they make 101 levels with the enclosing object, within the limit of 128.
    const auto withDeep = [](std::size_t depth) {
        return R"({"size": 1, "solution": ["A"], "puzzle": ["0"], "deep": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    std::string error;
    EXPECT_TRUE(GlyphicaLevel::FromJson(withDeep(100), error)) << error;
    // Refused as it is read, before the members are judged.
    EXPECT_FALSE(GlyphicaLevel::FromJson(withDeep(20000), error));
    // Compared as a whole, which shows that no complaint about the members is mixed in.
    EXPECT_EQ(error, "nested deeper than 128 levels");
}

} // namespace
