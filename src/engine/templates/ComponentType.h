#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class CloneMap;
class Component;
class PropertyContext;
class SceneObject;

// A component class as descriptions name it: how to add one to an object, the
// properties a description may set, each with the kind of value it takes, and
// the references the class holds, which a copy points into itself.
class ComponentType {
public:
    struct Property {
        std::string kind; // for messages: "a colour", "a reference to Image"
        // Reads a description's value into the context; false with `error` set when it does not fit.
        std::function<bool(const nlohmann::json& value, PropertyContext& context, std::string& error)> read;
    };
    using Factory = Component& (*)(SceneObject& object);
    // Points one reference of `copy` (a copy of this class, or of a class built on it) into its copy.
    using Remap = std::function<void(Component& copy, const CloneMap& map)>;

    ComponentType(std::string name, Factory factory) : _name(std::move(name)), _factory(factory) {}

    const std::string& name() const { return _name; }
    Component& AddTo(SceneObject& object) const { return _factory(object); }
    const Property* FindProperty(std::string_view name) const;
    void AddProperty(std::string name, Property property) { _properties[std::move(name)] = std::move(property); }
    void AddRemap(Remap remap) { _remaps.push_back(std::move(remap)); }
    // Points every reference the class registered into the copy `map` describes.
    void RemapReferences(Component& copy, const CloneMap& map) const;

private:
    std::string _name;
    Factory _factory;
    std::map<std::string, Property, std::less<>> _properties;
    std::vector<Remap> _remaps;
};

} // namespace Engine
