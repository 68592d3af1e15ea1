#pragma once

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

#include <type_traits>

namespace Engine {

// What a tween is tied to: an identity to kill or complete it by, and the
// scene object whose destruction kills it. A component is known by its
// Component base, so `&image` and `&static_cast<Graphic&>(image)` agree.
struct TweenTarget {
    const void* identity = nullptr;
    SceneObject* owner = nullptr;

    template <class T> static TweenTarget Of(T* target)
    {
        using Plain = std::remove_cv_t<T>;
        if (!target)
            return {};
        if constexpr (std::is_base_of_v<Component, Plain>)
            return {static_cast<const Component*>(target), &target->gameObject()};
        else if constexpr (std::is_same_v<Plain, SceneObject>)
            return {target, const_cast<SceneObject*>(target)};
        else if constexpr (std::is_same_v<Plain, RectTransform>)
            return {target, &target->gameObject()};
        else
            return {target, nullptr};
    }
};

} // namespace Engine
