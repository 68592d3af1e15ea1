#pragma once

#include "engine/RectTransform.h"

#include <cstdint>
#include <utility>

namespace Engine {

// Counters of what the draw list reads, so that what is built from it can be
// kept until one of them moves: the event system keeps its hit list between
// pointer samples, and the window draws only when the picture changed.
// Setters move them only when a value really changes, so code that sets the
// same text or colour every frame costs no redraw.
class SceneVersion {
public:
    // What decides which element the pointer reaches: the tree and its
    // activity, enabled components, raycast flags, fade groups' blocking,
    // masks, sorting orders, and every transform (RectTransform::LayoutVersion).
    static std::uint64_t Hits() { return s_hits + RectTransform::LayoutVersion(); }
    // Everything drawn: the above, and colours, fades, shapes, sprites, fills,
    // text and particles.
    static std::uint64_t Picture() { return Hits() + s_looks; }

    static void HitsChanged() { ++s_hits; }
    static void LooksChanged() { ++s_looks; }

    // Sets `field`; a new value moves the counter.
    template <class T, class V> static void SetHit(T& field, V&& value)
    {
        if (Assign(field, std::forward<V>(value)))
            ++s_hits;
    }
    template <class T, class V> static void SetLook(T& field, V&& value)
    {
        if (Assign(field, std::forward<V>(value)))
            ++s_looks;
    }

private:
    template <class T, class V> static bool Assign(T& field, V&& value)
    {
        if (field == value)
            return false;
        field = std::forward<V>(value);
        return true;
    }

    static inline std::uint64_t s_hits = 0;
    static inline std::uint64_t s_looks = 0;
};

} // namespace Engine
