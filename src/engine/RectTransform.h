#pragma once

#include "engine/Matrix2D.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <array>
#include <cstdint>

namespace Engine {

class SceneObject;

// Where an object sits inside its parent's rectangle. The anchors are
// fractions of the parent's rectangle; the pivot is a fraction of the object's
// own. With anchors together the object has size `sizeDelta` and its pivot
// sits `anchoredPosition` away from the anchor point; with anchors apart it
// stretches, and `sizeDelta` is what it adds to the anchored span.
//
// World space is the screen in pixels, origin at the bottom left, y up.
class RectTransform {
public:
    enum class Axis { Horizontal, Vertical };

    explicit RectTransform(SceneObject& owner) : _owner(&owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;
    // Takes the other's authored layout (not its owner).
    void CopyLayoutFrom(const RectTransform& other);

    SceneObject& gameObject() const { return *_owner; }
    RectTransform* parent() const;

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector3 localScale() const { return _localScale; }
    // Rotation about the z axis, in degrees, counter-clockwise.
    float localRotation() const { return _localRotation; }

    void SetAnchorMin(Vector2 value) { Set(_anchorMin, value); }
    void SetAnchorMax(Vector2 value) { Set(_anchorMax, value); }
    void SetAnchors(Vector2 min, Vector2 max) { Set(_anchorMin, min); Set(_anchorMax, max); }
    void SetPivot(Vector2 value) { Set(_pivot, value); }
    void SetAnchoredPosition(Vector2 value) { Set(_anchoredPosition, value); }
    void SetSizeDelta(Vector2 value) { Set(_sizeDelta, value); }
    void SetLocalScale(Vector3 value) { Set(_localScale, value); }
    void SetLocalRotation(float degrees) { Set(_localRotation, degrees); }

    // Fills the parent, inset by the given offsets (left/bottom, right/top).
    void Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});
    // Anchors and pivot together at `point`, with the given size and position.
    void Place(Vector2 point, Vector2 size, Vector2 position = {});

    // Distances of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The object's rectangle in its own space, relative to its pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The pivot's position in the parent's space (relative to the parent's pivot).
    Vector2 localPosition() const;
    void SetLocalPosition(Vector2 value);
    // The pivot's position in world space.
    Vector2 position() const;
    void SetPosition(Vector2 world);

    const Matrix2D& localToWorld() const;
    Matrix2D worldToLocal() const { return localToWorld().Inverse(); }
    Vector2 TransformPoint(Vector2 local) const { return localToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return worldToLocal().Apply(world); }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    // The bounding rectangle of the world corners.
    Rect WorldBounds() const;
    bool ContainsWorldPoint(Vector2 world) const;
    Vector2 lossyScale() const;
    float worldRotation() const;
    void SetWorldRotation(float degrees);

    // Raised whenever any layout value anywhere changes; caches compare it.
    static std::uint64_t LayoutVersion() { return s_version; }
    static void InvalidateAll() { ++s_version; }

private:
    template <class T> void Set(T& field, const T& value)
    {
        if (!(field == value)) {
            field = value;
            ++s_version;
        }
    }
    void Refresh() const;
    Vector2 ParentSize() const;

    SceneObject* _owner;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector3 _localScale = Vector3::One();
    float _localRotation = 0.0f;

    mutable std::uint64_t _cachedVersion = 0;
    mutable Rect _rect;
    mutable Vector2 _localPosition;
    mutable Matrix2D _localToWorld;

    static inline std::uint64_t s_version = 1;
};

} // namespace Engine
