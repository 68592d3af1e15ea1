#pragma once

#include "engine/Color.h"

#include <algorithm>
#include <array>
#include <cmath>

// How a colour looks to a player with a colour-vision deficiency, and how far apart
// two colours look: the simulations of Machado, Oliveira and Fernandes (2009, "A
// physiologically-based model for simulation of color vision deficiency", the
// matrices at severity 1), applied to linear RGB, and the CIE 1976 distance in Lab.
namespace ColourVision {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Deficiency {
    const char* name;
    Matrix matrix;
};

inline const std::array<Deficiency, 4>& Deficiencies()
{
    static const std::array<Deficiency, 4> all{{
        {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
        {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
        {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
    }};
    return all;
}

inline double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
inline double FromLinear(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

// `top` laid over `under` (opaque).
inline Engine::Color Over(Engine::Color top, Engine::Color under)
{
    const auto mix = [&](float a, float b) { return a * top.a + b * (1.0f - top.a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1.0f};
}

inline Engine::Color Seen(Engine::Color color, const Deficiency& deficiency)
{
    const std::array<double, 3> linear{ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
    std::array<double, 3> seen{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0;
        for (int j = 0; j < 3; ++j)
            sum += deficiency.matrix[i][j] * linear[j];
        seen[i] = FromLinear(std::clamp(sum, 0.0, 1.0));
    }
    return {static_cast<float>(seen[0]), static_cast<float>(seen[1]), static_cast<float>(seen[2]), 1.0f};
}

inline std::array<double, 3> Lab(Engine::Color color)
{
    const double r = ToLinear(color.r), g = ToLinear(color.g), b = ToLinear(color.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIE76 ΔE: about 2.3 is the least difference seen side by side.
inline double Distance(Engine::Color a, Engine::Color b)
{
    const auto p = Lab(a), q = Lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// The colour at Lab (l, a, b), in sRGB (clamped to it).
inline Engine::Color FromLab(double l, double a, double b)
{
    const double fy = (l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    const auto inverse = [](double t) { return t > 0.206893 ? t * t * t : (t - 16.0 / 116.0) / 7.787; };
    const double x = inverse(fx) * 0.95047, y = inverse(fy), z = inverse(fz) * 1.08883;
    const auto channel = [](double c) { return static_cast<float>(FromLinear(std::clamp(c, 0.0, 1.0))); };
    return {channel(3.2406 * x - 1.5372 * y - 0.4986 * z), channel(-0.9689 * x + 1.8758 * y + 0.0415 * z),
            channel(0.0557 * x - 0.2040 * y + 1.0570 * z), 1.0f};
}

} // namespace ColourVision
