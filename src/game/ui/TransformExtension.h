#pragma once

#include "engine/SceneObject.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

// Set one coordinate, size or scale component, and snap to a grid. Every
// operation does nothing when the target is missing. On a RectTransform they
// work on the anchored layout values; on a SceneObject, on its transform's
// world and local positions (our transforms are flat: there is no z position).
class TransformExtension {
public:
    // Jumps to twice its size and shrinks back to 1 over `seconds` (a pulse of news), kept
    // inside the screen: near an edge it grows away from it (moving back as it shrinks), and
    // less than twice when the screen has no room for that.
    static void Pop(Engine::RectTransform* target, float seconds);
    // The anchored position.
    static void SetX(Engine::RectTransform* target, float x);
    static void SetY(Engine::RectTransform* target, float y);
    // The size delta, the authored size with anchors together.
    static void SetWidth(Engine::RectTransform* target, float width);
    static void SetHeight(Engine::RectTransform* target, float height);
    static void SetSize(Engine::RectTransform* target, Engine::Vector2 size);

    // The world position.
    static void SetX(Engine::SceneObject* target, float x);
    static void SetY(Engine::SceneObject* target, float y);
    static void MoveBy(Engine::SceneObject* target, Engine::Vector2 value);
    // The local position.
    static void SetLocalX(Engine::SceneObject* target, float x);
    static void SetLocalY(Engine::SceneObject* target, float y);

    static void SetScale(Engine::SceneObject* target, Engine::Vector3 scale);
    // x and y; z is left as it is.
    static void SetScale(Engine::SceneObject* target, float value);
    static void SetScaleX(Engine::SceneObject* target, float x);
    static void SetScaleY(Engine::SceneObject* target, float y);

    // Gives `target` the world rectangle of `source` (both unrotated), anchored at its parent's lower left.
    static void PlaceOver(Engine::RectTransform& target, const Engine::RectTransform& source);

    // Takes the other's parent, world position, local scale and world rotation.
    static void CopyValuesFrom(Engine::SceneObject* target, const Engine::SceneObject* other);

    // The nearest multiple of `gridStep`, halves away from zero; a step that
    // is not positive leaves the value as it is.
    static float AlignValueWithGrid(float value, float gridStep);
    static void AlignXWithGrid(Engine::SceneObject* target, float gridStep);
    static void AlignYWithGrid(Engine::SceneObject* target, float gridStep);
    static void AlignPositionWithGrid(Engine::SceneObject* target, float gridStep);
    static void AlignLocalPositionWithGrid(Engine::SceneObject* target, float gridStep);
};
