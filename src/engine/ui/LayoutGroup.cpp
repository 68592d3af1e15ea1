/*
 * Places children in a row or column, one axis at a time. SetLayout collects the children that
 * take part; for each axis Measure works out their sizes and the total, and SetChildrenAlongAxis
 * shares out the group's room. Along the group's direction children follow one another, while
 * across it each is placed on its own. GetLayoutSizes uses the same Measure, so a nested group
 * reports its needs by the rules it lays out with. The size list always runs parallel to the child
 * list.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/SceneObject.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/Fingerprint.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace Engine {

namespace {
float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Sets one axis of a child anchored to the group's top-left corner: `position`
// is the distance of its leading edge from the group's left (or top) edge.
void SetChildAlongAxis(RectTransform& child, int axis, float position, float size)
{
    child.SetAnchors({0, 1}, {0, 1});
    Vector2 sizeDelta = child.sizeDelta();
    // Only this axis is replaced, so the height pass keeps the widths already set.
    On(sizeDelta, axis) = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 anchored = child.anchoredPosition();
    const float pivot = On(child.pivot(), axis);
    // The anchored position refers to the pivot, and y points up, hence the minus signs. With
    // position 10, size 100 and pivot 0.5, x becomes 60 and y becomes -60.
    On(anchored, axis) = axis == 0 ? position + size * pivot : -position - size * (1.0f - pivot);
    child.SetAnchoredPosition(anchored);
}
} // namespace

// The scratch lists are not copied; they are refilled in each pass anyway.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), _padding(other._padding), _spacing(other._spacing), _childAlignment(other._childAlignment),
      _control{other._control[0], other._control[1]}, _forceExpand{other._forceExpand[0], other._forceExpand[1]}
{
}

void LayoutGroup::Changed() { LayoutRebuilder::MarkLayoutDirty(gameObject()); }

void LayoutGroup::SetPadding(RectOffset padding)
{
    _padding = padding;
    Changed();
}

void LayoutGroup::SetSpacing(float spacing)
{
    _spacing = spacing;
    Changed();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment)
{
    _childAlignment = alignment;
    Changed();
}

void LayoutGroup::SetChildControlSize(bool width, bool height)
{
    _control[0] = width;
    _control[1] = height;
    Changed();
}

void LayoutGroup::SetChildForceExpand(bool width, bool height)
{
    _forceExpand[0] = width;
    _forceExpand[1] = height;
    Changed();
}

void LayoutGroup::OnEnable() { LayoutRebuilder::Register(*this, *this); }
void LayoutGroup::OnDisable() { LayoutRebuilder::Unregister(*this); }

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& children) const
{
    children.clear();
    for (const auto& child : gameObject().children()) {
        // Inactive children take up no room, and those that ignore layout keep the rectangle they
        // have. A disabled LayoutElement has no say here.
        if (!child->activeInHierarchy())
            continue;
        const auto* element = FindEnabled<LayoutElement>(*child);
        if (element && element->ignoreLayout())
            continue;
        children.push_back(&child->rectTransform());
    }
}

LayoutSizes LayoutGroup::ChildSizes(const RectTransform& child, int axis) const
{
    LayoutSizes sizes;
    if (_control[axis]) {
        sizes = LayoutUtility::GetSizes(child.gameObject(), axis);
    } else {
        // Equal minimum and preferred sizes keep the slot of an uncontrolled child from shrinking
        // below its present size.
        sizes.min = sizes.preferred = On(child.sizeDelta(), axis);
        sizes.flexible = 0.0f;
    }
    if (_forceExpand[axis])
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LayoutGroup::Measure(const std::vector<RectTransform*>& children, int axis,
                                 std::vector<LayoutSizes>& sizes) const
{
    const float padding = axis == 0 ? _padding.horizontal() : _padding.vertical();
    LayoutSizes total{padding, padding, 0.0f};
    const bool across = AlongOtherAxis(axis);
    sizes.clear();
    for (const RectTransform* child : children) {
        const LayoutSizes& own = sizes.emplace_back(ChildSizes(*child, axis));
        // Across the group the largest child decides; along it the sizes add up.
        if (across) {
            total.min = std::max(total.min, own.min + padding);
            total.preferred = std::max(total.preferred, own.preferred + padding);
            total.flexible = std::max(total.flexible, own.flexible);
        } else {
            total.min += own.min + _spacing;
            total.preferred += own.preferred + _spacing;
            total.flexible += own.flexible;
        }
    }
    // There is one gap fewer than there are children: padding 20, spacing 10 and preferred sizes
    // 50 and 30 give 20 + 60 + 40 - 10 = 110.
    if (!across && !children.empty()) {
        total.min -= _spacing;
        total.preferred -= _spacing;
    }
    // Keeps the total preferred size from falling below the minimum, so the division in
    // SetChildrenAlongAxis has a positive divisor.
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

// Asked by parent groups and fitters; uses its own scratch lists, as a
// nested group may be asked while its parent is in the middle of a pass.
LayoutSizes LayoutGroup::GetLayoutSizes(int axis) const
{
    std::vector<RectTransform*> children;
    std::vector<LayoutSizes> sizes;
    CollectChildren(children);
    return Measure(children, axis, sizes);
}

float LayoutGroup::Alignment(int axis) const
{
    // Relies on the anchors being numbered left to right, then top to bottom, three to a row: 5
    // gives 1.0 across and 0.5 down, the right edge at middle height.
    const int anchor = static_cast<int>(_childAlignment);
    return static_cast<float>(axis == 0 ? anchor % 3 : anchor / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const
{
    const float padding = axis == 0 ? _padding.horizontal() : _padding.vertical();
    const float available = On(rectTransform().rect().size(), axis);
    // With 200 available, 100 required and padding 10 on both sides, the surplus is 80 and centred
    // content starts at 50. A negative surplus lets centred content stick out on both sides.
    const float surplus = available - (requiredWithoutPadding + padding);
    return (axis == 0 ? _padding.left : _padding.top) + surplus * Alignment(axis);
}

void LayoutGroup::SetChildrenAlongAxis(const std::vector<RectTransform*>& children, int axis)
{
    const LayoutSizes total = Measure(children, axis, _sizes);
    const float size = On(rectTransform().rect().size(), axis);
    const float padding = axis == 0 ? _padding.horizontal() : _padding.vertical();
    auto place = [&](RectTransform& child, float position, float space) {
        if (_control[axis]) {
            SetChildAlongAxis(child, axis, position, space);
        } else {
            // An uncontrolled child keeps its size and is aligned inside its slot: 40 wide in a
            // centred slot of 100, it moves in by 30.
            const float own = On(child.sizeDelta(), axis);
            SetChildAlongAxis(child, axis, position + (space - own) * Alignment(axis), own);
        }
    };

    if (AlongOtherAxis(axis)) {
        const float inner = size - padding;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const LayoutSizes& sizes = _sizes[i];
            // A flexible child fills the inner room, others stop at their preferred size: with 180
            // inside and 120 preferred, the slot is 180 or 120.
            const float space = std::clamp(inner, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            place(*children[i], StartOffset(axis, space), space);
        }
        return;
    }

    float position = axis == 0 ? _padding.left : _padding.top;
    float perFlexible = 0.0f;
    // The total already holds padding and spacing, so it is compared with the full size. Without
    // flexible children the surplus shifts the whole block by the alignment; otherwise it is
    // divided by weight, so 60 over weights 1 and 2 gives 20 and 40.
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible == 0.0f)
            position = StartOffset(axis, total.preferred - padding);
        else
            perFlexible = surplus / total.flexible;
    }
    // Below the preferred total, children grow from their minimum by the same fraction: totals of
    // 100 and 200 in a size of 150 give 0.5. Below the minimum total it is 0, and the children run
    // past the far edge.
    float minToPreferred = 0.0f;
    if (total.min != total.preferred)
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes& sizes = _sizes[i];
        // The flexible part adds something only when the group is larger than the preferred total.
        const float childSize = sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * perFlexible;
        place(*children[i], position, childSize);
        position += childSize + _spacing;
    }
}

void LayoutGroup::SetLayout()
{
    CollectChildren(_children);
    // Widths first: wrapped text knows its height only once its width is set.
    SetChildrenAlongAxis(_children, 0);
    // Must stay second, and reuses _sizes, which Measure clears and fills again for this axis.
    SetChildrenAlongAxis(_children, 1);
}

std::uint64_t LayoutGroup::LayoutInputs() const
{
    // Child positions are left out because SetLayout overwrites them on both axes. Padding,
    // spacing and the other settings are absent too, as their setters mark the layout dirty.
    Fingerprint print;
    print.Add(isVertical());
    const Vector2 size = rectTransform().rect().size();
    print.Add(size.x);
    print.Add(size.y);
    for (const auto& child : gameObject().children()) {
        const RectTransform& rt = child->rectTransform();
        // The address identifies the child, so replacing one with another of equal size still
        // alters the input.
        print.Add(child.get());
        print.Add(child->activeInHierarchy());
        print.Add(rt.sizeDelta().x);
        print.Add(rt.sizeDelta().y);
        print.Add(rt.pivot().x);
        print.Add(rt.pivot().y);
    }
    return print.value;
}

} // namespace Engine
