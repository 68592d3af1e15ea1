/*
 * Moves, sizes, scales and snaps UI transforms. The setters for a single component read the
 * present value, replace that component and write the whole value back. The grid functions share
 * AlignValueWithGrid, which handles one axis at a time. Pop and PlaceOver measure in world space
 * and convert the result into the parent's space before writing anchored values, using world
 * values directly when there is no parent.
 */
#include "game/ui/TransformExtension.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

void TransformExtension::SetX(RectTransform* target, float x)
{
    if (target)
        target->SetAnchoredPosition({x, target->anchoredPosition().y});
}

void TransformExtension::SetY(RectTransform* target, float y)
{
    if (target)
        target->SetAnchoredPosition({target->anchoredPosition().x, y});
}

void TransformExtension::SetWidth(RectTransform* target, float width)
{
    if (target)
        target->SetSizeDelta({width, target->sizeDelta().y});
}

void TransformExtension::SetHeight(RectTransform* target, float height)
{
    if (target)
        target->SetSizeDelta({target->sizeDelta().x, height});
}

void TransformExtension::SetSize(RectTransform* target, Vector2 size)
{
    if (target)
        target->SetSizeDelta(size);
}

void TransformExtension::SetX(SceneObject* target, float x)
{
    if (target)
        target->rectTransform().SetPosition({x, target->rectTransform().position().y});
}

void TransformExtension::SetY(SceneObject* target, float y)
{
    if (target)
        target->rectTransform().SetPosition({target->rectTransform().position().x, y});
}

void TransformExtension::MoveBy(SceneObject* target, Vector2 value)
{
    if (target)
        target->rectTransform().SetPosition(target->rectTransform().position() + value);
}

void TransformExtension::SetLocalX(SceneObject* target, float x)
{
    if (target)
        target->rectTransform().SetLocalPosition({x, target->rectTransform().localPosition().y});
}

void TransformExtension::SetLocalY(SceneObject* target, float y)
{
    if (target)
        target->rectTransform().SetLocalPosition({target->rectTransform().localPosition().x, y});
}

void TransformExtension::SetScale(SceneObject* target, Vector3 scale)
{
    if (target)
        target->rectTransform().SetLocalScale(scale);
}

void TransformExtension::SetScale(SceneObject* target, float value)
{
    if (target)
        target->rectTransform().SetLocalScale({value, value, target->rectTransform().localScale().z});
}

void TransformExtension::SetScaleX(SceneObject* target, float x)
{
    if (!target)
        return;
    Vector3 scale = target->rectTransform().localScale();
    scale.x = x;
    target->rectTransform().SetLocalScale(scale);
}

void TransformExtension::SetScaleY(SceneObject* target, float y)
{
    if (!target)
        return;
    Vector3 scale = target->rectTransform().localScale();
    scale.y = y;
    target->rectTransform().SetLocalScale(scale);
}

void TransformExtension::CopyValuesFrom(SceneObject* target, const SceneObject* other)
{
    if (!target || !other || target == other)
        return;
    // The parent changes first, so the world position and rotation written below are worked out
    // under the new parent. The local scale can be copied as it is, because both objects then
    // share a parent.
    if (target->parent() != other->parent())
        target->SetParent(other->parent());
    RectTransform& transform = target->rectTransform();
    transform.SetPosition(other->rectTransform().position());
    transform.SetLocalScale(other->rectTransform().localScale());
    transform.SetWorldRotation(other->rectTransform().worldRotation());
}

float TransformExtension::AlignValueWithGrid(float value, float gridStep)
{
    // Written as a negation so that a NaN step is caught along with zero and negative ones, before
    // fmod divides by it.
    if (!(gridStep > 0.0f))
        return value;
    // fmod keeps the sign of `value`, so negative values snap away from zero too.
    const float remainder = std::fmod(value, gridStep);
    // With a step of 10, 27 leaves 7 and goes to 30, 23 leaves 3 and goes to 20, and -25 leaves -5
    // and goes to -30.
    if (std::abs(remainder) >= gridStep / 2.0f)
        return value > 0.0f ? value - remainder + gridStep : value - remainder - gridStep;
    return value - remainder;
}

void TransformExtension::AlignXWithGrid(SceneObject* target, float gridStep)
{
    if (target)
        SetX(target, AlignValueWithGrid(target->rectTransform().position().x, gridStep));
}

void TransformExtension::AlignYWithGrid(SceneObject* target, float gridStep)
{
    if (target)
        SetY(target, AlignValueWithGrid(target->rectTransform().position().y, gridStep));
}

void TransformExtension::AlignPositionWithGrid(SceneObject* target, float gridStep)
{
    if (!target)
        return;
    const Vector2 position = target->rectTransform().position();
    target->rectTransform().SetPosition(
        {AlignValueWithGrid(position.x, gridStep), AlignValueWithGrid(position.y, gridStep)});
}

void TransformExtension::AlignLocalPositionWithGrid(SceneObject* target, float gridStep)
{
    if (!target)
        return;
    const Vector2 position = target->rectTransform().localPosition();
    target->rectTransform().SetLocalPosition(
        {AlignValueWithGrid(position.x, gridStep), AlignValueWithGrid(position.y, gridStep)});
}

namespace {

// How far [low, high] moves to lie inside [roomLow, roomHigh]; it is no longer than the room.
float ShiftInto(float low, float high, float roomLow, float roomHigh)
{
    // In a room from 0 to 100, [-5, 45] moves by 5 and [70, 120] by -20.
    if (low < roomLow)
        return roomLow - low;
    if (high > roomHigh)
        return roomHigh - high;
    return 0.0f;
}

} // namespace

void TransformExtension::Pop(Engine::RectTransform* target, float seconds)
{
    constexpr float kPopScale = 2.0f;
    if (!target)
        return;
    // A pop still running ends first, so the place and size measured are the resting ones.
    Engine::Tweens::Complete(target);
    // Stays at the full kPopScale when no canvas is found above the target, as there is then no
    // room to measure.
    float scale = kPopScale;
    Vector2 shift;
    if (const auto* canvas = target->gameObject().GetComponentInParent<Engine::Canvas>()) {
        const Engine::Rect room = canvas->rootCanvas().rectTransform().WorldBounds();
        const Engine::Rect bounds = target->WorldBounds();
        // An empty rectangle would divide by zero. In a room of 800 by 600, a target of 500 by 100
        // gets min(1.6, 6) = 1.6; one larger than the room is held at 1 and doesn't grow.
        if (bounds.width > 0.0f && bounds.height > 0.0f)
            scale = std::clamp(std::min(room.width / bounds.width, room.height / bounds.height), 1.0f, kPopScale);
        // The scale grows the target about its pivot.
        const Vector2 pivot = target->TransformPoint({0.0f, 0.0f});
        // Edges move away from the pivot in proportion to their distance: with the pivot at 90 and
        // a scale of 2, 80..100 becomes 70..110, which a room ending at 100 shifts by -10.
        const Vector2 low = pivot + (bounds.min() - pivot) * scale;
        const Vector2 high = pivot + (bounds.max() - pivot) * scale;
        const Vector2 world{ShiftInto(low.x, high.x, room.x, room.xMax()), ShiftInto(low.y, high.y, room.y, room.yMax())};
        const RectTransform* parent = target->parent();
        // A distance, not a point, has to be converted: subtracting two converted points cancels
        // the parent's own position and keeps its scale and rotation.
        shift = parent ? parent->InverseTransformPoint(pivot + world) - parent->InverseTransformPoint(pivot) : world;
    }
    Engine::Tweens::Scale(*target, 1.0f, seconds).From(Vector3{scale, scale, scale});
    if (shift.x != 0.0f || shift.y != 0.0f) {
        const Vector2 rest = target->anchoredPosition();
        // The tween ends at `rest`, the position read before it starts, so a finished pop leaves
        // the target where it was.
        Engine::Tweens::AnchorPos(*target, rest, seconds).From(rest + shift);
    }
}

void TransformExtension::PlaceOver(Engine::RectTransform& target, const Engine::RectTransform& source)
{
    // Corners 0 and 2 are the lower left and the upper right, enough to describe an unrotated
    // rectangle.
    const auto corners = source.GetWorldCorners();
    const Engine::RectTransform* parent = target.parent();
    const Engine::Vector2 lower = parent ? parent->InverseTransformPoint(corners[0]) : corners[0];
    const Engine::Vector2 upper = parent ? parent->InverseTransformPoint(corners[2]) : corners[2];
    const Engine::Vector2 parentMin = parent ? parent->rect().min() : Engine::Vector2{};
    // With both anchors on one point the size delta is the size itself, and with the pivot at the
    // lower left the anchored position is that corner's.
    target.SetAnchors({0, 0}, {0, 0});
    target.SetPivot({0, 0});
    target.SetSizeDelta(upper - lower);
    // Converted points count from the parent's pivot, but the anchored position counts from its
    // lower left corner. A lower corner at (100, 50) with parentMin at (-400, -300) gives (500,
    // 350).
    target.SetAnchoredPosition(lower - parentMin);
}
