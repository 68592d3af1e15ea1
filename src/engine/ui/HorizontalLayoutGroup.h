#pragma once

#include "engine/ComponentOf.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// A row, first child at the left.
class HorizontalLayoutGroup : public ComponentOf<HorizontalLayoutGroup, LayoutGroup> {
public:
    bool isVertical() const override { return false; }
};

} // namespace Engine
