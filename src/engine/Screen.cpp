/*
 * Keeps the screen's size, safe area and text scale within usable bounds, and invalidates all rect
 * transforms after a size or area is set.
 */
#include "engine/Screen.h"

#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Screen::SetSize(int width, int height)
{
    // A 0 by 0 window is kept as 1 by 1.
    _width = std::max(1, width);
    _height = std::max(1, height);
    _safeArea = Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height));
    RectTransform::InvalidateAll();
}

void Screen::SetSafeArea(Rect area)
{
    const Rect whole(0, 0, static_cast<float>(_width), static_cast<float>(_height));
    _safeArea = Rect::Intersect(area, whole);
    RectTransform::InvalidateAll();
}

void Screen::SetTextScale(float scale) { _textScale = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f; }

} // namespace Engine
