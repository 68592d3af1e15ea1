#pragma once

namespace Engine {

// Minimum, preferred and flexible size along one axis; a negative value
// means "no opinion".
struct LayoutSizes {
    float min = -1.0f;
    float preferred = -1.0f;
    float flexible = -1.0f;
};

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
