#pragma once

#include "engine/Component.h"

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace Engine {

// dynamic_cast for hot paths: the offset from a component to its T part is
// worked out once per component class and reused (components never use
// virtual inheritance, so it is fixed per class). Works for interfaces too.
template <class T> T* ComponentCast(Component& component)
{
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset; // -1: not a T
    };
    static std::vector<Known> known;
    static std::size_t last = 0;

    const std::type_info* type = &typeid(component);
    auto apply = [&](std::ptrdiff_t offset) {
        return offset < 0 ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset);
    };
    if (last < known.size() && known[last].type == type)
        return apply(known[last].offset);
    for (std::size_t i = 0; i < known.size(); ++i)
        if (known[i].type == type) {
            last = i;
            return apply(known[i].offset);
        }
    T* cast = dynamic_cast<T*>(&component);
    const std::ptrdiff_t offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(&component) : -1;
    known.push_back({type, offset});
    last = known.size() - 1;
    return cast;
}

template <class T> const T* ComponentCast(const Component& component)
{
    return ComponentCast<T>(const_cast<Component&>(component));
}

// The first enabled T on the object, or nullptr.
template <class T> T* FindEnabled(const SceneObject& object)
{
    for (const auto& component : object.components())
        if (component->isActiveAndEnabled())
            if (T* found = ComponentCast<T>(*component))
                return found;
    return nullptr;
}

} // namespace Engine
