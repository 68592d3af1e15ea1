#pragma once

#include "engine/templates/TemplateRef.h"
#include "engine/templates/TemplateValues.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class SceneObject;

// What a reference resolves to in one instance: the object, and the component
// the property asked for on it (nullptr for an object or transform reference).
struct ResolvedTarget {
    SceneObject* object = nullptr;
    Component* component = nullptr;
};

// What a property's reader may ask of the template being read, and where it
// leaves what every instance needs: setters run on the new component in order,
// references are bound once the whole instance exists.
class PropertyContext {
public:
    // Whether a component is of the kind a reference asks for.
    using Fits = bool (*)(const Component& component);
    using Bind = std::function<void(Component& self, const ResolvedTarget* targets, std::size_t count)>;

    virtual ~PropertyContext() = default;

    virtual const TemplateValues::Themes& themes() const = 0;
    // A template named by a property; nullopt with `error` set when it is refused.
    virtual std::optional<TemplateRef> TemplateNamed(std::string_view name, std::string& error) = 0;

    virtual void AddSetter(std::function<void(Component&)> setter) = 0;
    // Paths from the root of the file being read ("" is the root), resolved once
    // the whole file is read; `fits` null: the elements themselves are meant.
    virtual void AddReference(std::vector<std::string> paths, Fits fits, const char* kind, Bind bind) = 0;
};

} // namespace Engine
