#pragma once

#include "engine/Color.h"
#include "engine/Matrix2D.h"
#include "engine/Rect.h"

namespace Engine {

class Graphic;
class Image;
class Label;
class ParticleSystem;
class SceneObject;

// One visible graphic, ready to draw: the graphic's rectangle in its own
// space (`rect`), the transform to world space (screen pixels, y up), the
// colour with every fade above it applied, and the clip rectangle of the
// masks above it. Exactly one of `image`, `label` and `particles` is set.
struct DrawEntry {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;
    const Label* label = nullptr;
    const ParticleSystem* particles = nullptr;
    SceneObject* object = nullptr;
    Matrix2D matrix;
    Rect rect;
    Color color;              // the graphic's colour and tint, alpha times the fade groups above
    float fade = 1.0f;        // the fade groups' product alone (label runs multiply it in)
    bool clipped = false;     // true: draw and hit only inside `clip` (world space)
    Rect clip;
    bool raycastTarget = false; // takes the pointer (raycast target, not under a pass-through fade group)
    int sortingOrder = 0;     // of the canvas batch the entry is drawn in

    // True when the world point lies on the entry, inside its clip.
    bool Contains(Vector2 world) const
    {
        if (clipped && !clip.Contains(world))
            return false;
        if (matrix.Determinant() == 0.0f)
            return false;
        return rect.Contains(matrix.Inverse().Apply(world));
    }
};

} // namespace Engine
