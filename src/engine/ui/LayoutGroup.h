#pragma once

#include "engine/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace Engine {

// Places the active children of its object in a row or a column, inside
// the padding, `spacing` apart. Along each axis the group either controls
// the children's sizes (from their layout elements' minimum, preferred and
// flexible sizes) or keeps them and only positions them; force expand
// hands out spare room as if every child were flexible. Children end up
// anchored to the group's top-left corner. See VerticalLayoutGroup and
// HorizontalLayoutGroup.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);
    bool childControlWidth() const { return _control[0]; }
    bool childControlHeight() const { return _control[1]; }
    void SetChildControlSize(bool width, bool height);
    bool childForceExpandWidth() const { return _forceExpand[0]; }
    bool childForceExpandHeight() const { return _forceExpand[1]; }
    void SetChildForceExpand(bool width, bool height);

    virtual bool isVertical() const = 0;

    // The group's own sizes, from its children (for a parent group or a fitter).
    LayoutSizes GetLayoutSizes(int axis) const override;
    void SetLayout() override;
    std::uint64_t LayoutInputs() const override;
    int layoutStage() const override { return 1; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

private:
    void CollectChildren(std::vector<RectTransform*>& children) const;
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
    // Each child's sizes along the axis, and their totals with padding and spacing.
    LayoutSizes Measure(const std::vector<RectTransform*>& children, int axis, std::vector<LayoutSizes>& sizes) const;
    void SetChildrenAlongAxis(const std::vector<RectTransform*>& children, int axis);
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float Alignment(int axis) const;
    bool AlongOtherAxis(int axis) const { return isVertical() != (axis == 1); }
    void Changed();

    RectOffset _padding;
    float _spacing = 0.0f;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    bool _control[2] = {true, true};
    bool _forceExpand[2] = {true, true};

    // Scratch space reused between passes.
    mutable std::vector<RectTransform*> _children;
    mutable std::vector<LayoutSizes> _sizes;
};

} // namespace Engine
