#pragma once

#include <cstdint>

// The sides of a locked cell; a flagged side opens when the neighbour on it is solved.
enum class LockDirection : std::uint8_t {
    Undefined = 0,
    Top = 1,
    Right = 2,
    Bottom = 4,
    Left = 8,
};

constexpr LockDirection operator|(LockDirection a, LockDirection b)
{
    return static_cast<LockDirection>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

constexpr LockDirection operator&(LockDirection a, LockDirection b)
{
    return static_cast<LockDirection>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}

constexpr LockDirection operator~(LockDirection a)
{
    return static_cast<LockDirection>(~static_cast<std::uint8_t>(a) & 0x0F);
}

// True when some flag of `flags` is in `set`.
constexpr bool HasAnyDirection(LockDirection set, LockDirection flags) { return (set & flags) != LockDirection::Undefined; }
