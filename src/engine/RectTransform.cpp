/*
 * Turns anchors, pivot, position, size, rotation and scale into a rectangle and a world matrix, on
 * demand. A changed layout value raises one version counter shared by all transforms. Getters for
 * derived values go through Refresh, which recomputes when its cached version differs and asks the
 * parent first, so a chain is brought up to date from the root down. A change anywhere makes every
 * cache stale, and children need no notice.
 */
#include "engine/RectTransform.h"

#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

RectTransform* RectTransform::parent() const
{
    SceneObject* parentObject = _owner->parent();
    return parentObject ? &parentObject->rectTransform() : nullptr;
}

void RectTransform::CopyLayoutFrom(const RectTransform& other)
{
    _anchorMin = other._anchorMin;
    _anchorMax = other._anchorMax;
    _pivot = other._pivot;
    _anchoredPosition = other._anchoredPosition;
    _sizeDelta = other._sizeDelta;
    _localScale = other._localScale;
    _localRotation = other._localRotation;
    // The fields are written without Set, so the version is raised by hand; otherwise cached
    // rectangles would stay stale.
    ++s_version;
}

void RectTransform::Stretch(Vector2 offsetMin, Vector2 offsetMax)
{
    SetAnchors({0, 0}, {1, 1});
    // Each offset setter moves one corner and keeps the other, so the second call does not undo
    // the first.
    SetOffsetMin(offsetMin);
    SetOffsetMax(offsetMax);
}

void RectTransform::Place(Vector2 point, Vector2 size, Vector2 position)
{
    SetAnchors(point, point);
    SetPivot(point);
    SetSizeDelta(size);
    SetAnchoredPosition(position);
}

Vector2 RectTransform::offsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }
Vector2 RectTransform::offsetMax() const { return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot); }

void RectTransform::SetOffsetMin(Vector2 value)
{
    // Moves the lower-left corner and keeps the upper-right one: with pivot 0.5, size 100 and
    // position 0, changing -50 to -30 gives size 80 and position 10, and offsetMax stays 50.
    const Vector2 change = value - offsetMin();
    Set(_sizeDelta, _sizeDelta - change);
    Set(_anchoredPosition, _anchoredPosition + Vector2::Scale(change, Vector2::One() - _pivot));
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    const Vector2 change = value - offsetMax();
    Set(_sizeDelta, _sizeDelta + change);
    Set(_anchoredPosition, _anchoredPosition + Vector2::Scale(change, _pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    // The anchored span already counts towards the size, so sizeDelta gets the rest: 300 wanted in
    // a parent 400 wide with anchors 0.25 and 0.75 gives 300 - 200 = 100.
    const Vector2 parentSize = ParentSize();
    Vector2 delta = _sizeDelta;
    if (axis == Axis::Horizontal)
        delta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        delta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    Set(_sizeDelta, delta);
}

Vector2 RectTransform::ParentSize() const
{
    const RectTransform* up = parent();
    return up ? up->rect().size() : Vector2{};
}

void RectTransform::Refresh() const
{
    // The cached version starts at 0 and the shared one at 1, so the first read computes.
    if (_cachedVersion == s_version)
        return;
    const RectTransform* up = parent();
    Rect parentRect;
    if (up)
        parentRect = up->rect();
    const Vector2 parentSize = parentRect.size();
    const Vector2 span = Vector2::Scale(parentSize, _anchorMax - _anchorMin);
    const Vector2 size = span + _sizeDelta;
    // The parent's rectangle is relative to its own pivot. For a parent 200 wide with pivot 0.5,
    // anchors 0 and 1 and own pivot 0.5, x is -100 + 0 + 100 = 0.
    const Vector2 anchorPoint = parentRect.min() + Vector2::Scale(parentSize, _anchorMin) + Vector2::Scale(span, _pivot);

    _localPosition = anchorPoint + _anchoredPosition;
    _rect = Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
    const Matrix2D local = Matrix2D::TRS(_localPosition, _localRotation, _localScale.xy());
    _localToWorld = up ? up->localToWorld() * local : local;
    _cachedVersion = s_version;
}

Rect RectTransform::rect() const
{
    Refresh();
    return _rect;
}

Vector2 RectTransform::localPosition() const
{
    Refresh();
    return _localPosition;
}

void RectTransform::SetLocalPosition(Vector2 value) { SetAnchoredPosition(_anchoredPosition + (value - localPosition())); }

Vector2 RectTransform::position() const { return localToWorld().Apply({0, 0}); }

void RectTransform::SetPosition(Vector2 world)
{
    const RectTransform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(world) : world);
}

const Matrix2D& RectTransform::localToWorld() const
{
    Refresh();
    return _localToWorld;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const
{
    const Rect r = rect();
    const Matrix2D& m = localToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y})};
}

Rect RectTransform::WorldBounds() const
{
    const auto corners = GetWorldCorners();
    Vector2 low = corners[0], high = corners[0];
    for (const Vector2& p : corners) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return Rect::FromMinMax(low, high);
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const
{
    // A zero determinant, as from a zero scale, leaves no inverse to map the point back with.
    if (localToWorld().Determinant() == 0.0f)
        return false;
    return rect().Contains(InverseTransformPoint(world));
}

Vector2 RectTransform::lossyScale() const
{
    const Matrix2D& m = localToWorld();
    // Lengths are never negative, so a mirrored scale comes out positive.
    return {std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
}

float RectTransform::worldRotation() const
{
    const RectTransform* up = parent();
    // Angles are summed up the chain without wrapping: 200 inside a parent at 200 gives 400.
    return _localRotation + (up ? up->worldRotation() : 0.0f);
}

void RectTransform::SetWorldRotation(float degrees)
{
    const RectTransform* up = parent();
    SetLocalRotation(degrees - (up ? up->worldRotation() : 0.0f));
}

} // namespace Engine
