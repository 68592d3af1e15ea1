#pragma once

#include "engine/Random.h"
#include "game/ui/ArrayExtension.h"

#include <algorithm>
#include <ranges>
#include <typeindex>
#include <typeinfo>
#include <vector>

// Helpers over lists (std::vector). "The default" is a value-initialised element.
class ListExtension {
public:
    template <class T>
    static T First(const std::vector<T>& target)
    {
        return target.empty() ? T{} : target.front();
    }

    template <class T>
    static T Last(const std::vector<T>& target)
    {
        return target.empty() ? T{} : target.back();
    }

    template <class T>
    static T Any(const std::vector<T>& target)
    {
        return ArrayExtension::Any(target);
    }

    template <class T>
    static T ExtractAny(std::vector<T>& target)
    {
        if (target.empty())
            return T{};
        const auto at = target.begin() + Engine::Random::Range(0, static_cast<int>(target.size()));
        T picked = std::move(*at);
        target.erase(at);
        return picked;
    }

    // The pick moves to the end, so the latest `cooldown` picks are not taken
    // again until they move forward.
    template <class T>
    static T GetAny(std::vector<T>& target, int cooldown)
    {
        if (target.empty())
            return T{};
        ArrayExtension::MoveBackAt(target, ArrayExtension::CooldownPickIndex(static_cast<int>(target.size()), cooldown));
        return target.back();
    }

    template <class T>
    static void MoveBackAt(std::vector<T>& target, int index)
    {
        ArrayExtension::MoveBackAt(target, index);
    }

    // Moves the first occurrence of `item` to the end.
    template <class T>
    static void MoveBack(std::vector<T>& target, const T& item)
    {
        const auto found = std::find(target.begin(), target.end(), item);
        if (found != target.end())
            std::rotate(found, std::next(found), target.end());
    }

    template <class T>
    static void RemoveFirst(std::vector<T>& target)
    {
        if (!target.empty())
            target.erase(target.begin());
    }

    template <class T>
    static void RemoveLast(std::vector<T>& target)
    {
        if (!target.empty())
            target.pop_back();
    }

    template <class T>
    static void RemoveRandom(std::vector<T>& target)
    {
        if (!target.empty())
            target.erase(target.begin() + Engine::Random::Range(0, static_cast<int>(target.size())));
    }

    // Appends every element of `items` (copied first, so a list may add itself).
    template <class T, std::ranges::input_range Items>
    static void Add(std::vector<T>& target, const Items& items)
    {
        const std::vector<T> added(std::ranges::begin(items), std::ranges::end(items));
        target.insert(target.end(), added.begin(), added.end());
    }

    // Removes the first occurrence of each element of `items`.
    template <class T, std::ranges::input_range Items>
    static void Remove(std::vector<T>& target, const Items& items)
    {
        const std::vector<T> removed(std::ranges::begin(items), std::ranges::end(items));
        for (const T& item : removed) {
            const auto found = std::find(target.begin(), target.end(), item);
            if (found != target.end())
                target.erase(found);
        }
    }

    template <class T>
    static std::type_index Type(const std::vector<T>&)
    {
        return typeid(T);
    }
};
