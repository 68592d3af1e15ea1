#pragma once

#include "engine/ComponentOf.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// A column, first child at the top.
class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup, LayoutGroup> {
public:
    bool isVertical() const override { return true; }
};

} // namespace Engine
