/*
 * Pins the puzzle's random numbers to known values, so that a seed keeps giving the same draws.
 * The tests step a PseudoRandomGenerator of their own and compare its public seed, which holds the
 * current state, and the float drawn from it. Random is held to the same numbers, but its
 * generator is shared across the program, so a test sets Random::seed before drawing. The
 * exception is the test of the starting seed, which needs a process where nothing has drawn yet.
 */
#include "game/puzzle/model/PseudoRandomGenerator.h"
#include "game/puzzle/model/Random.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>

using CustomRandom::PseudoRandomGenerator;
using CustomRandom::Random;

namespace {

// The rows fix the step: seed 0 gives 12345, and seed 1 gives 1103527590, which is 1103515245
// more. A value is the state over 2^31, as in 1579902326 / 2147483648 = 0.7357, and ten times that
// truncates to the 7 in rangeZeroToTen.
struct SequenceCase {
    const char* name;
    std::int64_t seed;
    std::array<std::int64_t, 4> states;
    float firstValue;
    std::array<int, 4> rangeZeroToTen;
};

class GeneratorSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(GeneratorSequence, StatesValuesAndIntegerRangeRepeatForTheSeed)
{
    const SequenceCase& expected = GetParam();

    PseudoRandomGenerator generator(expected.seed);
    for (std::size_t k = 0; k < expected.states.size(); ++k) {
        const float value = generator.Next01Exclusive();
        EXPECT_EQ(generator.seed, expected.states[k]) << "step " << k;
        if (k == 0) {
            // The tolerance is relative because seed 0 yields about 5.7e-06, where a fixed 1e-4
            // would accept even a draw of 0.
            EXPECT_NEAR(value, expected.firstValue, expected.firstValue * 1e-4);
        }
    }

    Random::seed(expected.seed);
    for (std::size_t k = 0; k < expected.rangeZeroToTen.size(); ++k)
        EXPECT_EQ(Random::Range(0, 10), expected.rangeZeroToTen[k]) << "draw " << k;
    // Four integer draws must leave the shared state exactly four steps on.
    EXPECT_EQ(Random::seed(), expected.states[3]);
}

INSTANTIATE_TEST_SUITE_P(KnownSeeds, GeneratorSequence,
                         testing::Values(SequenceCase{"Seed17", 17, {1579902326, 1084774263, 794669028, 617843789}, 0.73570f, {7, 5, 3, 2}},
                                         SequenceCase{"Seed0", 0, {12345, 1406932606, 654583775, 1449466924}, 5.74859e-06f, {0, 6, 3, 6}},
                                         SequenceCase{"Seed1", 1, {1103527590, 377401575, 662824084, 1147902781}, 0.51387f, {5, 1, 3, 5}},
                                         SequenceCase{"Seed209", 209, {853948214, 983311927, 229324708, 699586829}, 0.39765f, {3, 4, 1, 3}}),
                         CaseName());

struct TopStateCase {
    const char* name;
    std::int64_t seed; // steps to `state`
    std::int64_t state;
    float value;
};

class GeneratorTopStates : public testing::TestWithParam<TopStateCase> {};

// States within 64 of 2^31 round up to 2^31 as single-precision floats, so the
// draw is exactly 1; a double-precision division would stay below 1.
TEST_P(GeneratorTopStates, RoundToSinglePrecisionBeforeScaling)
{
    const TopStateCase& expected = GetParam();
    PseudoRandomGenerator generator(expected.seed);
    EXPECT_EQ(generator.Next01Exclusive(), expected.value);
    EXPECT_EQ(generator.seed, expected.state);
}

// Floats just below 2^31 lie 128 apart. 2^31 - 64 is halfway and the tie goes up to 2^31, while
// 2^31 - 65 goes down to 2^31 - 128, which gives 1 - 2^-24.
INSTANTIATE_TEST_SUITE_P(NearTwoToThe31, GeneratorTopStates,
                         testing::Values(TopStateCase{"TwoToThe31LessOne", 230538014, 2147483647, 1.0f},
                                         TopStateCase{"LastThatRoundsUp", 1308413251, 2147483584, 1.0f},
                                         TopStateCase{"FirstThatStaysBelow", 1598218718, 2147483583, 0.99999994f}),
                         CaseName());

TEST(PseudoRandomGenerator, InclusiveAndExclusiveDrawTheSameSequence)
{
    PseudoRandomGenerator exclusive(4242);
    PseudoRandomGenerator inclusive(4242);
    for (int k = 0; k < 100; ++k)
        ASSERT_EQ(exclusive.Next01Exclusive(), inclusive.Next01Inclusive()) << k;
}

TEST(PseudoRandomGenerator, NegativeSeedGivesNegativeStatesAndValues)
{
    PseudoRandomGenerator generator(-1);
    const float value = generator.Next01Exclusive();
    // The state keeps its sign: -1103515245 + 12345 = -1103502900.
    EXPECT_EQ(generator.seed, -1103502900);
    EXPECT_LT(value, 0.0f);
}

TEST(PseudoRandomGenerator, HugeSeedWrapsInsteadOfOverflowing)
{
    PseudoRandomGenerator generator(INT64_MAX);
    generator.Next01Exclusive();
    // Modulo 2^64 the step gives 2^63 - 1103502900, and the remainder by 2^31 is 2147483648 -
    // 1103502900 = 1043980748.
    EXPECT_EQ(generator.seed, 1043980748);
}

// Runs in a fresh copy of the test program, so no other test has drawn yet.
TEST(RandomDeathTest, SharedGeneratorStartsFromSeventeen)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the result out of the child process. The seed is read before Range,
    // which would move it on.
    EXPECT_EXIT(std::exit(Random::seed() == 17 && Random::Range(0, 10) == 7 ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(Random, FloatRangeScalesTheNextValue)
{
    PseudoRandomGenerator reference(17);
    const float value = reference.Next01Exclusive();

    Random::seed(17);
    EXPECT_FLOAT_EQ(Random::Range(-1.5f, 2.5f), 4.0f * value - 1.5f);
}

// Truncating after the addition would turn 10 - 7.357 = 2.643 into 2 instead of 3.
TEST(Random, IntegerRangeAddsTheMinimumAfterTruncating)
{
    Random::seed(17);
    EXPECT_EQ(Random::Range(100, 110), 107);
    Random::seed(17);
    // 0.7357 * -10 truncates toward zero to -7.
    EXPECT_EQ(Random::Range(10, 0), 3);
}

TEST(Random, IntegerRangeReturnsItsUpperBoundOnADrawOfOne)
{
    // This seed steps to 2147483647, which draws exactly 1, and 1 * 6 reaches the bound.
    Random::seed(230538014);
    EXPECT_EQ(Random::Range(0, 6), 6);
}

} // namespace
