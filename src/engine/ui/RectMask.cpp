/*
 * Insets the mask's rectangle by its padding and returns the world-space bounds of its four
 * transformed corners.
 */
#include "engine/ui/RectMask.h"

#include "engine/RectTransform.h"

#include <algorithm>

namespace Engine {

Rect RectMask::WorldClipRect() const
{
    const RectTransform& rt = rectTransform();
    const Rect r = rt.rect();
    const Vector2 low{r.x + _padding.left, r.y + _padding.bottom};
    // Padding larger than the rectangle leaves it empty, not inverted: a width of 10 with 8 on
    // both sides gives 0, not -6.
    const Vector2 high{std::max(low.x, r.xMax() - _padding.right), std::max(low.y, r.yMax() - _padding.top)};
    const Matrix2D& m = rt.localToWorld();
    const Vector2 corners[4] = {m.Apply(low), m.Apply({low.x, high.y}), m.Apply(high), m.Apply({high.x, low.y})};
    Vector2 min = corners[0], max = corners[0];
    for (const Vector2& p : corners) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect::FromMinMax(min, max);
}

} // namespace Engine
