#pragma once

#include <cstdint>

namespace Engine {

// A component that sets rectangles: a layout group places its children, a
// content size fitter sizes its own object. Registered with LayoutRebuilder
// while enabled.
class ILayoutController {
public:
    virtual void SetLayout() = 0;
    // A hash of everything SetLayout reads that lives in rect transforms or
    // the hierarchy; other inputs call LayoutRebuilder::MarkLayoutDirty.
    virtual std::uint64_t LayoutInputs() const = 0;
    // On one object, lower stages run first (a fitter sizes before a group places).
    virtual int layoutStage() const = 0;

protected:
    ~ILayoutController() = default;
};

} // namespace Engine
