#pragma once

#include "engine/ui/ILayoutElement.h"

namespace Engine {

class SceneObject;

// What the layout elements on an object say about its size along an axis
// (0 width, 1 height): minimum and flexible default to 0, and preferred is
// never below minimum.
class LayoutUtility {
public:
    static LayoutSizes GetSizes(const SceneObject& object, int axis);
};

} // namespace Engine
