#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants to know when the pointer moved over the object or a child.
class IPointerMoveHandler {
public:
    virtual void OnPointerMove(const PointerEventData& data) = 0;

protected:
    ~IPointerMoveHandler() = default;
};

} // namespace Engine
