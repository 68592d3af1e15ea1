#pragma once

#include "engine/Logger.h"
#include "engine/TypeName.h"

#include <functional>
#include <memory>

namespace Engine {

// Makes new objects of T from arguments; bound with DiContainer::BindFactory
// and resolved like any service. The caller owns what Create returns.
template <class T, class... Args>
class Factory {
public:
    using Method = std::function<std::unique_ptr<T>(Args...)>;

    explicit Factory(Method method) : _method(std::move(method)) {}

    // nullptr (logged) when the binding gave no way to make a T.
    std::unique_ptr<T> Create(Args... args) const
    {
        if (!_method) {
            Logger::Error("[DiContainer] The factory of " + FullTypeName<T>() + " has no way to create one");
            return nullptr;
        }
        return _method(std::move(args)...);
    }

private:
    Method _method;
};

} // namespace Engine
