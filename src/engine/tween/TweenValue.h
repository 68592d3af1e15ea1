#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <array>

namespace Engine {

// A tweened value of one to four floats, so that every kind shares one path.
struct TweenValue {
    std::array<float, 4> v{};
    int dims = 1;

    static constexpr TweenValue Of(float x) { return {{x, 0, 0, 0}, 1}; }
    static constexpr TweenValue Of(Vector2 x) { return {{x.x, x.y, 0, 0}, 2}; }
    static constexpr TweenValue Of(Vector3 x) { return {{x.x, x.y, x.z, 0}, 3}; }
    static constexpr TweenValue Of(Color x) { return {{x.r, x.g, x.b, x.a}, 4}; }

    constexpr float AsFloat() const { return v[0]; }
    constexpr Vector2 AsVector2() const { return {v[0], v[1]}; }
    constexpr Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
    constexpr Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
};

} // namespace Engine
