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
    static float GetMinSize(const SceneObject& object, int axis) { return GetSizes(object, axis).min; }
    static float GetPreferredSize(const SceneObject& object, int axis) { return GetSizes(object, axis).preferred; }
    static float GetFlexibleSize(const SceneObject& object, int axis) { return GetSizes(object, axis).flexible; }
};

} // namespace Engine
