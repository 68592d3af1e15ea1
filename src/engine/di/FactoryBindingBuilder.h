#pragma once

// Included by DiContainer.h; include that header, not this one.

#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

// Says how a bound Factory<T, Args...> makes its objects.
template <class T, class... Args>
class FactoryBindingBuilder {
public:
    using Method = std::function<std::unique_ptr<T>(DiContainer&, Args...)>;

    explicit FactoryBindingBuilder(BindingBuilder<Factory<T, Args...>> binding)
        : _binding(std::move(binding)), _method(std::make_shared<Method>())
    {
        if constexpr (std::is_constructible_v<T, Args...>)
            *_method = [](DiContainer& container, Args... args) {
                auto made = std::make_unique<T>(std::move(args)...);
                container.Inject(*made);
                return made;
            };
        // Read when the factory is first resolved, so later From... calls still count.
        _binding.FromMethod([method = _method](DiContainer& container) {
            const Method chosen = *method;
            if (!chosen)
                return std::make_unique<Factory<T, Args...>>(nullptr);
            return std::make_unique<Factory<T, Args...>>(
                [&container, chosen](Args... args) { return chosen(container, std::move(args)...); });
        });
        _binding.AsSingle();
    }

    FactoryBindingBuilder& WithId(std::string id)
    {
        _binding.WithId(std::move(id));
        return *this;
    }

    // `method(container, args...)` makes each object.
    FactoryBindingBuilder& FromMethod(Method method)
    {
        *_method = std::move(method);
        return *this;
    }

    // A Custom, built and injected once, whose Create(args...) makes each object.
    template <class Custom> FactoryBindingBuilder& FromFactory()
    {
        auto custom = std::make_shared<std::unique_ptr<Custom>>();
        *_method = [custom](DiContainer& container, Args... args) -> std::unique_ptr<T> {
            if (!*custom)
                *custom = container.Instantiate<Custom>();
            return (*custom)->Create(std::move(args)...);
        };
        return *this;
    }

private:
    BindingBuilder<Factory<T, Args...>> _binding;
    std::shared_ptr<Method> _method;
};

} // namespace Engine
