#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Stored counts and stamps are int32; a garbage value read from a save must not overflow them.
namespace Int32Math {

inline std::int32_t Clamp(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t Add(std::int32_t value, std::int64_t increment) { return Clamp(std::int64_t(value) + increment); }

inline bool Fits(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace Int32Math
