#pragma once

#include "engine/ui/LayoutSizes.h"

namespace Engine {

// A component with an opinion about its object's size in a layout group.
// Axis 0 is the width, 1 the height.
class ILayoutElement {
public:
    virtual LayoutSizes GetLayoutSizes(int axis) const = 0;
    // Higher priorities override lower ones; equal ones take the largest value.
    virtual int layoutPriority() const { return 0; }

protected:
    ~ILayoutElement() = default;
};

} // namespace Engine
