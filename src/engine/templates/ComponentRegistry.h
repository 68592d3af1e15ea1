#pragma once

#include "engine/templates/ComponentType.h"
#include "engine/templates/ComponentTypeBuilder.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Engine {

// The component classes that descriptions may name, with their properties and
// references. Each layer adds its own (EngineComponents, the game's list); a
// name added again is described afresh (templates read before keep what they
// were read with), and so is a class added again under another name.
class ComponentRegistry {
public:
    template <class T> ComponentTypeBuilder<T> Add(std::string name)
    {
        auto& type = _types[name];
        type = std::make_shared<ComponentType>(name, [](SceneObject& object) -> Component& {
            return object.AddComponent<T>();
        });
        _byClass[std::type_index(typeid(T))] = type;
        return ComponentTypeBuilder<T>(*type);
    }

    // Shared: a template keeps the types it was read with.
    std::shared_ptr<const ComponentType> Find(std::string_view name) const;
    // The type of the component's class, or of the nearest class it is built on; nullptr when none is known.
    const ComponentType* TypeOf(const Component& component) const;

private:
    std::map<std::string, std::shared_ptr<ComponentType>, std::less<>> _types;
    std::unordered_map<std::type_index, std::shared_ptr<ComponentType>> _byClass;
};

} // namespace Engine
