/*
 * Checks the array helpers at their edges, where bad input gives a default value or leaves the
 * array alone instead of throwing. Helpers that move elements change the caller's array in place,
 * while SubArray returns a copy. Random picks draw on the engine's shared generator, which is
 * seeded first so that each run repeats.
 */
#include "game/ui/ArrayExtension.h"

#include "engine/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <span>
#include <string>

using testing::ElementsAre;

TEST(ArrayExtensionTest, LastAnyAndDefaults)
{
    Engine::Random::Seed(7);
    const std::array<std::string, 3> words{"a", "b", "c"};
    EXPECT_EQ(ArrayExtension::Last(words), "c");
    EXPECT_EQ(ArrayExtension::Last(std::array<std::string, 0>{}), "");
    EXPECT_EQ(ArrayExtension::Any(std::span<const int>{}), 0);
    // The set drops repeats and sorts, so the comparison does not depend on the order of the
    // draws.
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(ArrayExtension::Any(words));
    EXPECT_THAT(seen, ElementsAre("a", "b", "c"));
}

TEST(ArrayExtensionTest, GetAnyRotatesInPlaceUnlessCooldownIsZero)
{
    Engine::Random::Seed(11);
    int plain[] = {0, 1, 2, 3, 4};
    for (int i = 0; i < 20; ++i)
        ArrayExtension::GetAny(plain, 0);
    EXPECT_THAT(plain, ElementsAre(0, 1, 2, 3, 4));

    std::set<int> picked;
    for (int i = 0; i < 100; ++i) {
        // Made anew on each pass; otherwise the rotation would bring the later elements to the
        // front and into the draw.
        std::array<int, 5> array{0, 1, 2, 3, 4};
        // A cooldown of 3 keeps the last three of five out of the draw, which leaves 5 - 3 = 2
        // candidates, 0 and 1. The pick then moves to the back, so it rests for the next three
        // draws.
        const int pick = ArrayExtension::GetAny(array, 3);
        picked.insert(pick);
        EXPECT_EQ(array.back(), pick);
    }
    EXPECT_THAT(picked, ElementsAre(0, 1));

    std::array<int, 5> array{0, 1, 2, 3, 4};
    // A cooldown of 4 leaves one candidate, so the result is certain whatever the seed.
    EXPECT_EQ(ArrayExtension::GetAny(array, 4), 0);
    EXPECT_THAT(array, ElementsAre(1, 2, 3, 4, 0));
    EXPECT_EQ(ArrayExtension::GetAny(std::span<int>{}, 2), 0);
}

TEST(ArrayExtensionTest, MoveBackAtShiftsTheRestForward)
{
    struct Case {
        int index;
        std::array<int, 4> expected;
    };
    // Index 2 takes the 3 out, moves the 4 forward and puts the 3 last. Index 3 is last already,
    // and 4 and -2 lie outside the array, so these change nothing.
    const Case cases[] = {
        {0, {2, 3, 4, 1}}, {2, {1, 2, 4, 3}}, {3, {1, 2, 3, 4}}, {4, {1, 2, 3, 4}}, {-2, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::array<int, 4> array{1, 2, 3, 4};
        ArrayExtension::MoveBackAt(array, c.index);
        EXPECT_EQ(array, c.expected) << "index " << c.index;
    }
}

TEST(ArrayExtensionTest, SubArrayCopiesWhatThereIsAndPadsWithDefaults)
{
    const std::array<int, 4> array{1, 2, 3, 4};
    struct Case {
        int offset;
        int length;
        std::vector<int> expected;
    };
    // The length decides the result's size: offset 2 with length 4 gives 3, 4 and two zeros. An
    // offset outside the array gives only padding, even at -1 where one element would overlap, and
    // a length of zero or less gives an empty result.
    const Case cases[] = {
        {0, 2, {1, 2}},
        {0, 4, {1, 2, 3, 4}},
        {0, 6, {1, 2, 3, 4, 0, 0}},
        {1, 2, {2, 3}},
        {2, 4, {3, 4, 0, 0}},
        {3, 1, {4}},
        {4, 2, {0, 0}},
        {-1, 2, {0, 0}},
        {1, 0, {}},
        {0, -3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrayExtension::SubArray(array, c.offset, c.length), c.expected)
            << "offset " << c.offset << " length " << c.length;
    EXPECT_THAT(ArrayExtension::SubArray(array, 3), ElementsAre(1, 2, 3));
}

TEST(ArrayExtensionTest, ContainsLooksAtTheFirstElementsOnly)
{
    const std::array<int, 4> array{5, 6, 7, 8};
    EXPECT_TRUE(ArrayExtension::Contains(array, 8));
    EXPECT_FALSE(ArrayExtension::Contains(array, 9));
    // The third argument limits the search to that many leading elements: with 3 the 7 is found
    // but the 8 is not. A limit of 10 stops at the array's end, and zero or less searches nothing.
    EXPECT_TRUE(ArrayExtension::Contains(array, 7, 3));
    EXPECT_FALSE(ArrayExtension::Contains(array, 8, 3));
    EXPECT_TRUE(ArrayExtension::Contains(array, 8, 10));
    EXPECT_FALSE(ArrayExtension::Contains(array, 5, 0));
    EXPECT_FALSE(ArrayExtension::Contains(array, 5, -1));
}
