#pragma once

#include "engine/Vector2.h"

#include <cmath>
#include <numbers>

namespace Engine {

// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Matrix2D Identity() { return {}; }
    static constexpr Matrix2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Matrix2D Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Matrix2D Rotation(float degrees)
    {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translation * rotation * scale, the order a transform applies its parts in.
    static Matrix2D TRS(Vector2 t, float degrees, Vector2 s)
    {
        Matrix2D m = degrees == 0.0f ? Identity() : Rotation(degrees);
        m.a *= s.x; m.b *= s.x;
        m.c *= s.y; m.d *= s.y;
        m.tx = t.x; m.ty = t.y;
        return m;
    }

    constexpr Matrix2D operator*(const Matrix2D& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b,
                a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    // The inverse; a degenerate transform (zero scale) inverts to the identity.
    constexpr Matrix2D Inverse() const
    {
        const float det = Determinant();
        if (det == 0.0f)
            return Identity();
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // True when the transform keeps axis-aligned rectangles axis-aligned.
    constexpr bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }
};

} // namespace Engine
