/*
 * Draws ints and floats from one function-local Mersenne Twister, seeded from std::random_device
 * on first use.
 */
#include "engine/Random.h"

namespace Engine {

std::mt19937& Random::Generator()
{
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution's upper bound is inclusive, hence the minus one: Range(0, 3) yields 0, 1 or
    // 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive)
{
    // Negated so that a NaN bound also gives minInclusive.
    if (!(maxInclusive > minInclusive))
        return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Generator());
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

} // namespace Engine
