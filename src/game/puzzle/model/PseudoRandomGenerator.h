#pragma once

#include <cstdint>

namespace CustomRandom {

// A linear congruential generator whose draws are identical on every device, so
// that anything derived from a seed (clue order, level-info decisions) repeats.
class PseudoRandomGenerator {
public:
    static constexpr std::int64_t a = 1103515245;
    static constexpr std::int64_t c = 12345;
    static constexpr std::int64_t m = 2147483648; // 2^31

    explicit PseudoRandomGenerator(std::int64_t seed) : seed(seed) {}

    float Next01Exclusive();
    float Next01Inclusive();

    std::int64_t seed;
};

} // namespace CustomRandom
