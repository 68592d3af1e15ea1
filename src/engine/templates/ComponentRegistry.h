#pragma once

#include "engine/templates/ComponentType.h"
#include "engine/templates/ComponentTypeBuilder.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The component classes that descriptions may name, with their properties.
// Each layer adds its own (EngineComponents, the game's list); a name added
// again is described afresh (templates read before keep what they were read with).
class ComponentRegistry {
public:
    template <class T> ComponentTypeBuilder<T> Add(std::string name)
    {
        auto& type = _types[name];
        type = std::make_shared<ComponentType>(name, [](SceneObject& object) -> Component& {
            return object.AddComponent<T>();
        });
        return ComponentTypeBuilder<T>(*type);
    }

    // Shared: a template keeps the types it was read with.
    std::shared_ptr<const ComponentType> Find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<ComponentType>, std::less<>> _types;
};

} // namespace Engine
