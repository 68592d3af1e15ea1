#pragma once

#include "game/puzzle/model/PseudoRandomGenerator.h"

#include <cstdint>

namespace CustomRandom {

// Static facade over one shared generator, seeded with 17 on first use. Callers
// that need a repeatable result set the seed right before drawing.
class Random {
public:
    static std::int64_t seed();
    static void seed(std::int64_t value);

    static float value();

    // (max - min) * value + min, in single precision.
    static float Range(float minInclusive, float maxInclusive);
    // min + truncate(value * (max - min)); a draw of exactly 1.0 yields max.
    static int Range(int minInclusive, int maxExclusive);

private:
    static PseudoRandomGenerator& Shared();
};

} // namespace CustomRandom
