/*
 * Computes the eased value of a tween's progress, one formula for each ease, without any state.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
} // namespace

float EaseValue(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        // The halves meet at t = 0.5, where both formulas give 0.5.
        if (t < 0.5f)
            return 2.0f * t * t;
        return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCirc:
        // The clamp keeps rounding just above t = 1 from asking for the root of a negative number.
        return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::InBack:
        return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::InOutBack: {
        const float u = 2.0f * t;
        if (u < 1.0f)
            return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
        const float v = u - 2.0f;
        return 0.5f * (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f);
    }
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

} // namespace Engine
