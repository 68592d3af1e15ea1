#include "game/puzzle/model/PseudoRandomGenerator.h"

namespace CustomRandom {

namespace {
// 2^-31; the nearest float to 4.656613e-10 is exactly this power of two.
constexpr float kScale = 4.656613e-10f;
} // namespace

float PseudoRandomGenerator::Next01Exclusive()
{
    // Wrapping 64-bit arithmetic, so a caller-supplied huge seed cannot overflow;
    // % truncates toward zero like the original, keeping negative states negative.
    const auto product = static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) * static_cast<std::uint64_t>(a)
                                                   + static_cast<std::uint64_t>(c));
    seed = product % m;
    return static_cast<float>(seed) * kScale;
}

// The same step: states just below 2^31 round up to 2^31 as floats, so both
// variants can return exactly 1.0.
float PseudoRandomGenerator::Next01Inclusive() { return Next01Exclusive(); }

} // namespace CustomRandom
