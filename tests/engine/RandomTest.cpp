/*
 * Pins down Random: the upper bound is excluded, a seed fixes the sequence, and an empty or
 * reversed range gives its start.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using Engine::Random;

TEST(RandomTest, RangeStaysInBoundsAndRepeatsForASeed)
{
    Random::Seed(42);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int value = Random::Range(-2, 3);
        EXPECT_GE(value, -2);
        EXPECT_LT(value, 3);
        first.push_back(value);
        seen.insert(value);
    }
    // Five values, -2 to 2, each drawn at least once.
    EXPECT_EQ(seen.size(), 5u);

    Random::Seed(42);
    for (int expected : first)
        ASSERT_EQ(Random::Range(-2, 3), expected);
}

TEST(RandomTest, EmptyRangeGivesItsStart)
{
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
}
