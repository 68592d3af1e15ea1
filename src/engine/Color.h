/*
 * Holds a colour as four floats, with conversions to and from bytes and hex text, and blending.
 * Neither construction nor Lerp clamps; only ToHex does, in the text it writes.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A colour with straight (not premultiplied) alpha, each channel in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
    {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#rrggbb" or "#rrggbbaa" (the '#' is optional); nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    // Writes all eight digits in lower case; rounding to bytes means FromHex may return slightly
    // different floats.
    std::string ToHex() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // `t` may leave [0, 1] and then extrapolates: from 0.2 to 0.4, t = 2 gives 0.6.
    static constexpr Color Lerp(Color x, Color y, float t)
    {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Compares the floats exactly, so colours with equal hex text can differ.
    constexpr bool operator==(const Color&) const = default;
};

} // namespace Engine
