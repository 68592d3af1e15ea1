/*
 * Turns a screen size into a canvas scale, using a reference resolution kept positive.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/Logger.h"

#include <algorithm>

namespace Engine {

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    // The negated test also rejects NaN.
    if (!(resolution.x > 0.0f && resolution.y > 0.0f)) {
        Logger::Warning("CanvasScaler: reference resolution must be positive; keeping the previous one");
        return;
    }
    _referenceResolution = resolution;
}

float CanvasScaler::ScaleFactor(float screenWidth, float screenHeight) const
{
    const float scale = std::min(screenWidth / _referenceResolution.x, screenHeight / _referenceResolution.y);
    // A zero-sized screen gives 1, not 0.
    return scale > 0.0f ? scale : 1.0f;
}

} // namespace Engine
