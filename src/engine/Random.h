#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The engine's shared source of non-repeatable randomness (picks, variations).
// Results that must repeat for a seed use the game's own seeded generator.
class Random {
public:
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive]; minInclusive when the range is empty.
    static float Range(float minInclusive, float maxInclusive);
    // Restarts the sequence; tests use it to make picks repeatable.
    static void Seed(std::uint32_t seed);

private:
    static std::mt19937& Generator();
};

} // namespace Engine
