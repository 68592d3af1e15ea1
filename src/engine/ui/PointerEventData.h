#pragma once

#include "engine/Vector2.h"

namespace Engine {

class SceneObject;

// What a pointer handler is told. Positions are in world space (screen
// pixels, y up); convert with RectTransform::InverseTransformPoint.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition; // where the current press went down
    Vector2 delta;         // movement since the previous pointer sample
    SceneObject* pressed = nullptr;  // the handler object that got the down (or would get the click)
    SceneObject* current = nullptr;  // the topmost element under the pointer
    SceneObject* dragged = nullptr;  // the handler object receiving the drag
    bool dragging = false;
};

} // namespace Engine
