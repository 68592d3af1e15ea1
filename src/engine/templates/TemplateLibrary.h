#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "engine/templates/ThemeValue.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;
class SceneObject;

// The templates of a run: each read from assets/Templates/<Name>.json on
// first use, checked whole and kept. A description names elements, their
// layout, components by registered type name with their properties, theme
// values and references as paths from the template's root (docs/templates.md).
// Anything it cannot use (an unknown type or property, a value of the wrong
// kind, a path to nothing or out of the template, a template that contains
// itself) refuses the template with one log line naming the file and the
// element; nothing is ever half built.
class TemplateLibrary {
public:
    // The runtime's library, made on first use with the engine's components.
    static TemplateLibrary& Of(Runtime& runtime);
    static TemplateLibrary& Current();

    TemplateLibrary();

    ComponentRegistry& registry() { return _registry; }
    const ComponentRegistry& registry() const { return _registry; }
    // `lookup` answers "@<theme>.<field>".
    void AddTheme(std::string theme, ThemeLookup lookup);
    std::optional<ThemeValue> FindTheme(std::string_view name) const;
    // The themes' values changed: templates read so far are read again when next used,
    // with the new values (what was built from them keeps the old ones).
    void ForgetLoaded();
    // Goes up with each ForgetLoaded: a view kept for the run that was built at an
    // older one is built again to show the new values.
    std::uint64_t generation() const { return _generation; }

    // The template, or nullptr when it is refused (logged once).
    std::shared_ptr<const Template> Load(std::string_view name);
    // A fresh instance under `parent` (a new root when null); nullptr when refused.
    SceneObject* Instantiate(std::string_view name, SceneObject* parent);
    // The new instance's root component of class T (nullptr when refused or it has none).
    template <class T> T* Instantiate(std::string_view name, SceneObject* parent)
    {
        SceneObject* made = Instantiate(name, parent);
        return made ? made->GetComponent<T>() : nullptr;
    }

    // A copy of a live object (or of one kept to be copied) under `parent`, a
    // new root when null: every reference its components registered that
    // points into `original` points at the same part of the copy.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // The copy's component that matches `original`.
    template <class T>
        requires std::derived_from<T, Component>
    T& Instantiate(const T& original, SceneObject* parent = nullptr)
    {
        const auto& components = original.gameObject().components();
        std::size_t index = 0;
        while (index < components.size() && components[index].get() != &original)
            ++index;
        SceneObject& copy = Instantiate(original.gameObject(), parent);
        return static_cast<T&>(*copy.components()[index]);
    }
    // The same copy, detached (its components wake when it joins the scene).
    std::unique_ptr<SceneObject> Copy(const SceneObject& original) const;

    // Where a template's description lives among the packaged files.
    static std::string PathOf(std::string_view name);

private:
    friend class TemplateCompiler;

    // Loads a template named inside another one; `cycle` set when it is being read right now.
    std::shared_ptr<const Template> LoadNested(std::string_view name, bool& cycle);

    ComponentRegistry _registry;
    std::map<std::string, ThemeLookup, std::less<>> _themes;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> _loaded;
    std::set<std::string, std::less<>> _refused;
    std::vector<std::string> _reading;
    std::uint64_t _generation = 0;
};

} // namespace Engine
