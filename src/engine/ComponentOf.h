#pragma once

#include "engine/Component.h"

#include <type_traits>
#include <typeinfo>

namespace Engine {

// The base every concrete component derives from: ComponentOf<Button>, or
// ComponentOf<Image, Graphic> to extend another component class. It clones by
// copy construction and registers only the per-frame hooks Derived overrides,
// so thousands of passive elements cost nothing per frame.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;

    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    bool VisitClasses(const std::function<bool(const std::type_info& type)>& visit) const override
    {
        return visit(typeid(Derived)) || Base::VisitClasses(visit);
    }

    unsigned Callbacks() const override
    {
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>)
            mask |= Component::kUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>)
            mask |= Component::kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>)
            mask |= Component::kLateUpdate;
        return mask;
    }
};

} // namespace Engine
