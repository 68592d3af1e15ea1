#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a drag handler that wants to know when a press lands on it
// (or a child), before any drag begins: a gliding list stops under a finger.
class IInitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(const PointerEventData& data) = 0;

protected:
    ~IInitializePotentialDragHandler() = default;
};

} // namespace Engine
