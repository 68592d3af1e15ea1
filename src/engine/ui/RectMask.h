#pragma once

#include "engine/ComponentOf.h"
#include "engine/Rect.h"
#include "engine/SceneVersion.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/UiElement.h"

namespace Engine {

// Clips its subtree to its rectangle (inset by the padding), both what is
// drawn and where the pointer can reach it.
class RectMask : public ComponentOf<RectMask, UiElement> {
public:
    Kind uiKind() const override { return Kind::RectMask; }

    RectOffset padding() const { return _padding; }
    void SetPadding(RectOffset padding) { SceneVersion::SetHit(_padding, padding); }

    // The clip rectangle in world space (the bounds, if the mask is rotated).
    Rect WorldClipRect() const;

private:
    RectOffset _padding;
};

} // namespace Engine
