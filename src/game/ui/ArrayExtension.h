#pragma once

#include "engine/Random.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <vector>

// Helpers over fixed-length sequences: std::array, C arrays, spans, vectors used as arrays.
// Elements are never added or removed; "the default" is a value-initialised element.
class ArrayExtension {
public:
    template <class Array>
    using Element = std::ranges::range_value_t<Array>;

    template <std::ranges::contiguous_range Array>
    static Element<Array> Last(const Array& array)
    {
        return std::ranges::empty(array) ? Element<Array>{} : *std::prev(std::ranges::end(array));
    }

    template <std::ranges::contiguous_range Array>
    static Element<Array> Any(const Array& array)
    {
        const int count = static_cast<int>(std::ranges::size(array));
        return count == 0 ? Element<Array>{} : std::ranges::begin(array)[Engine::Random::Range(0, count)];
    }

    // The index a pick with cooldown takes among `count` elements: the last
    // `cooldown` places hold the latest picks and are left out.
    static int CooldownPickIndex(int count, int cooldown)
    {
        const int open = count - std::max(cooldown, 0);
        return open < 2 ? 0 : Engine::Random::Range(0, open);
    }

    // Cooldown 0: Any. Otherwise the pick moves to the last place, so the
    // latest `cooldown` picks are not taken again until they move forward.
    template <std::ranges::contiguous_range Array>
    static Element<Array> GetAny(Array&& array, int cooldown)
    {
        if (cooldown == 0)
            return Any(array);
        const int count = static_cast<int>(std::ranges::size(array));
        if (count == 0)
            return Element<Array>{};
        MoveBackAt(array, CooldownPickIndex(count, cooldown));
        return *std::prev(std::ranges::end(array));
    }

    // Moves the element at `index` to the last place, shifting the later ones forward.
    template <std::ranges::contiguous_range Array>
    static void MoveBackAt(Array&& array, int index)
    {
        if (index < 0 || index >= static_cast<int>(std::ranges::size(array)))
            return;
        const auto at = std::ranges::begin(array) + index;
        std::rotate(at, std::next(at), std::ranges::end(array));
    }

    template <std::ranges::contiguous_range Array>
    static std::vector<Element<Array>> SubArray(const Array& array, int length)
    {
        return SubArray(array, 0, length);
    }

    // `length` elements: those from `offset` on, as many as there are, then defaults.
    template <std::ranges::contiguous_range Array>
    static std::vector<Element<Array>> SubArray(const Array& array, int offset, int length)
    {
        std::vector<Element<Array>> result(static_cast<size_t>(std::max(length, 0)));
        const int size = static_cast<int>(std::ranges::size(array));
        if (offset < 0 || offset >= size)
            return result;
        const int copied = std::min(static_cast<int>(result.size()), size - offset);
        std::copy_n(std::ranges::begin(array) + offset, copied, result.begin());
        return result;
    }

    template <std::ranges::contiguous_range Array>
    static bool Contains(const Array& array, const Element<Array>& element)
    {
        return Contains(array, element, static_cast<int>(std::ranges::size(array)));
    }

    // Looks only at the first `count` elements.
    template <std::ranges::contiguous_range Array>
    static bool Contains(const Array& array, const Element<Array>& element, int count)
    {
        const int looked = std::clamp(count, 0, static_cast<int>(std::ranges::size(array)));
        const auto begin = std::ranges::begin(array);
        return std::find(begin, begin + looked, element) != begin + looked;
    }
};
