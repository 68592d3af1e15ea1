#pragma once

#include "engine/Component.h"

namespace Engine {

// The base of the components the draw list looks at while it walks the
// tree, so one cast per component tells it what it has found.
class UiElement : public Component {
public:
    enum class Kind { Canvas, FadeGroup, RectMask, Graphic };
    virtual Kind uiKind() const = 0;

protected:
    UiElement() = default;
    UiElement(const UiElement&) = default;
};

} // namespace Engine
