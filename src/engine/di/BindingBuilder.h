#pragma once

// Included by DiContainer.h; include that header, not this one.

#include "engine/Component.h"
#include "engine/Logger.h"
#include "engine/TypeName.h"

#include <tuple>
#include <type_traits>

namespace Engine {

// Says how the services of one binding are made. A binding of several
// contracts serves them all from the same instance.
template <class... Contracts>
class BindingBuilder {
    using First = std::tuple_element_t<0, std::tuple<Contracts...>>;

public:
    explicit BindingBuilder(DiContainer::Binding& binding) : _binding(binding)
    {
        _binding.contracts = {DiContainer::Binding::Contract{typeid(Contracts), nullptr}...};
        _binding.name = FullTypeName<First>();
        // Bind<T>() alone makes a T, as does BindInterfacesAndSelfTo<T>().
        if constexpr (!std::is_abstract_v<First> && ContainerConstructible<First> &&
                      (std::is_convertible_v<First*, Contracts*> && ...))
            To<First>();
    }

    BindingBuilder& WithId(std::string id)
    {
        _binding.id = std::move(id);
        return *this;
    }

    // Served by a C the container builds and injects.
    template <class C> BindingBuilder& To()
    {
        static_assert(ContainerConstructible<C>, "needs a default constructor or one taking the container");
        SetConcrete<C>();
        _binding.make = [](DiContainer& container) { return DiContainer::Own(container.Instantiate<C>()); };
        return *this;
    }

    // Served by an object that lives elsewhere and outlives the container.
    template <class C> BindingBuilder& FromInstance(C& instance)
    {
        SetConcrete<C>();
        _binding.single = true;
        _binding.make = [object = &instance](DiContainer&) {
            DiContainer::Made made;
            made.object = object;
            return made;
        };
        return *this;
    }

    // Served by a copy of `value` that the container keeps.
    template <class C> BindingBuilder& FromValue(C value)
    {
        SetConcrete<C>();
        _binding.single = true;
        _binding.make = [value = std::move(value)](DiContainer&) { return DiContainer::Own(std::make_unique<C>(value)); };
        return *this;
    }

    // Served by what `method(container)` returns (a std::unique_ptr); not injected.
    template <class Method> BindingBuilder& FromMethod(Method method)
    {
        using C = typename std::invoke_result_t<Method&, DiContainer&>::element_type;
        SetConcrete<C>();
        _binding.make = [method = std::move(method), name = _binding.name](DiContainer& container) mutable {
            std::unique_ptr<C> made = method(container);
            if (!made)
                Logger::Error("[DiContainer] The creation method of " + name + " made nothing");
            return made ? DiContainer::Own(std::move(made)) : DiContainer::Made{};
        };
        return *this;
    }

    // One instance: a copy of the template's scene object, injected, put in
    // the scene and kept across scene loads. The template must outlive the
    // first resolution (or Start, with NonLazy).
    template <class C> BindingBuilder& FromTemplate(const C& original)
    {
        static_assert(std::is_base_of_v<Component, C>, "a template binding is made of a component");
        SetConcrete<C>();
        _binding.single = true;
        _binding.make = [original = &original](DiContainer& container) {
            DiContainer::Made made = container.InstantiateTemplate(*original);
            if (made.object)
                made.object = static_cast<C*>(static_cast<Component*>(made.object));
            return made;
        };
        return *this;
    }

    // One instance for the binding's life.
    BindingBuilder& AsSingle()
    {
        _binding.single = true;
        return *this;
    }
    // A new instance at every resolution (the container still owns it).
    BindingBuilder& AsTransient()
    {
        _binding.single = false;
        return *this;
    }
    // Created when the container starts instead of on first use.
    BindingBuilder& NonLazy()
    {
        _binding.nonLazy = true;
        return *this;
    }

private:
    template <class C> void SetConcrete()
    {
        static_assert((std::is_convertible_v<C*, Contracts*> && ...), "the class must derive from every contract");
        _binding.contracts = {DiContainer::Binding::Contract{typeid(Contracts), &CastTo<Contracts, C>}...};
    }

    template <class Contract, class C> static void* CastTo(void* object)
    {
        return static_cast<Contract*>(static_cast<C*>(object));
    }

    DiContainer::Binding& _binding;
};

} // namespace Engine
