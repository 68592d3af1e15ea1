#pragma once

#include "engine/ComponentOf.h"
#include "engine/Vector2.h"

namespace Engine {

// Scales a root canvas so that the reference resolution fits the screen: the
// canvas keeps the reference width on taller screens and the reference height
// on wider ones.
class CanvasScaler : public ComponentOf<CanvasScaler> {
public:
    static constexpr Vector2 kDefaultReferenceResolution{1220.0f, 2168.0f};

    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);

    // Screen pixels per canvas unit for a screen of the given size.
    float ScaleFactor(float screenWidth, float screenHeight) const;

private:
    Vector2 _referenceResolution = kDefaultReferenceResolution;
};

} // namespace Engine
