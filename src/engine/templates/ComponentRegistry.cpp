/*
 * Looks up component types by described name or by a live component's class.
 */
#include "engine/templates/ComponentRegistry.h"

#include "engine/Component.h"

namespace Engine {

std::shared_ptr<const ComponentType> ComponentRegistry::Find(std::string_view name) const
{
    const auto found = _types.find(name);
    return found == _types.end() ? nullptr : found->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const
{
    const ComponentType* known = nullptr;
    // An unregistered class leaves `known` null, so the visitor returns false; the first
    // registered class sets it and makes the visitor return true.
    component.VisitClasses([&](const std::type_info& type) {
        const auto found = _byClass.find(std::type_index(type));
        if (found != _byClass.end())
            known = found->second.get();
        return known != nullptr;
    });
    return known;
}

} // namespace Engine
