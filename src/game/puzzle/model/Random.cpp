/*
 * Draws floats and integers by scaling a value from one generator shared by the whole program, so
 * every draw and every seed change affects the draws of all other callers.
 */
#include "game/puzzle/model/Random.h"

namespace CustomRandom {

PseudoRandomGenerator& Random::Shared()
{
    static PseudoRandomGenerator prng(17);
    return prng;
}

std::int64_t Random::seed() { return Shared().seed; }

void Random::seed(std::int64_t value) { Shared().seed = value; }

float Random::value() { return Shared().Next01Exclusive(); }

float Random::Range(float minInclusive, float maxInclusive)
{
    const float span = maxInclusive - minInclusive;
    const float scaled = span * value();
    return scaled + minInclusive;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    // Subtracting in 64 bits avoids int overflow: from -2147483648 to 2147483647 the span is
    // 4294967295.
    const auto span = static_cast<float>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const float scaled = value() * span;
    // Truncate through 64 bits: the product of a span near 2^32 would not fit an int.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(scaled));
}

} // namespace CustomRandom
