#include "engine/sdl/DamageRegions.h"

#include <algorithm>

namespace Engine {

namespace {

// Past this many rectangles, the bounds of them all: merging pairs costs the square of the count.
constexpr std::size_t kMostRectangles = 32;
// Two rectangles are drawn as one when that adds at most this many pixels:
// each rectangle costs a clip change and a pass over the draw list.
constexpr long kMergeSlack = 64 * 64;

long Area(const SDL_Rect& rect) { return static_cast<long>(rect.w) * rect.h; }

} // namespace

void DamageRegions::Add(const SDL_Rect& rect)
{
    if (rect.w > 0 && rect.h > 0)
        _rects.push_back(rect);
}

bool DamageRegions::Reaches(const SDL_Rect& rect) const
{
    return std::any_of(_rects.begin(), _rects.end(), [&](const SDL_Rect& added) { return SDL_HasIntersection(&added, &rect); });
}

const std::vector<SDL_Rect>& DamageRegions::Merge(int width, int height)
{
    const SDL_Rect target{0, 0, width, height};
    std::size_t kept = 0;
    for (const SDL_Rect& rect : _rects)
        if (SDL_IntersectRect(&rect, &target, &_rects[kept]))
            ++kept;
    _rects.resize(kept);
    if (_rects.size() > kMostRectangles) {
        SDL_Rect all = _rects.front();
        for (const SDL_Rect& rect : _rects)
            SDL_UnionRect(&all, &rect, &all);
        _rects.assign(1, all);
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < _rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < _rects.size() && !merged; ++j) {
                SDL_Rect both;
                SDL_UnionRect(&_rects[i], &_rects[j], &both);
                if (SDL_HasIntersection(&_rects[i], &_rects[j]) ||
                    Area(both) <= Area(_rects[i]) + Area(_rects[j]) + kMergeSlack) {
                    _rects[i] = both;
                    _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
    }
    long covered = 0;
    for (const SDL_Rect& rect : _rects)
        covered += Area(rect);
    if (covered * 2 > Area(target))
        _rects.assign(1, target);
    return _rects;
}

} // namespace Engine
