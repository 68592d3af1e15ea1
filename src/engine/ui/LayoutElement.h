#pragma once

#include "engine/ComponentOf.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

// Overrides the sizes a layout group sees for its object (negative: no
// override), or takes the object out of the group's layout altogether.
class LayoutElement : public ComponentOf<LayoutElement>, public ILayoutElement {
public:
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);
    // Axis 0: width, 1: height.
    void SetMinSize(int axis, float size);
    void SetPreferredSize(int axis, float size);
    void SetFlexibleSize(int axis, float size);

    LayoutSizes GetLayoutSizes(int axis) const override { return _sizes[axis == 0 ? 0 : 1]; }
    int layoutPriority() const override { return 1; }

    void OnEnable() override;
    void OnDisable() override;

private:
    LayoutSizes& Axis(int axis) { return _sizes[axis == 0 ? 0 : 1]; }

    bool _ignoreLayout = false;
    LayoutSizes _sizes[2];
};

} // namespace Engine
