#pragma once

#include <SDL_rect.h>

#include <vector>

namespace Engine {

// The parts of a target that a frame draws again: the rectangles added as
// things change, merged where they overlap or lie close together, so that a
// frame draws a few rectangles rather than many small ones, or the whole
// target when they cover most of it.
class DamageRegions {
public:
    void Clear() { _rects.clear(); }
    // Empty rectangles are left out.
    void Add(const SDL_Rect& rect);
    bool empty() const { return _rects.empty(); }
    // True when a rectangle added (or merged) so far overlaps `rect`.
    bool Reaches(const SDL_Rect& rect) const;

    // Merges what was added, cut to a target of the given size; none of the
    // rectangles it leaves overlap. A single rectangle of the whole target
    // when together they would cover more than half of it.
    const std::vector<SDL_Rect>& Merge(int width, int height);

private:
    std::vector<SDL_Rect> _rects;
};

} // namespace Engine
