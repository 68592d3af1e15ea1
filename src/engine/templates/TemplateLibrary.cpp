/*
 * Turns template names into compiled templates and keeps the outcome of each reading: a success is
 * shared from then on, a refusal is remembered so that the file is not read and logged again.
 * Names pass through LoadNested, which tracks the ones being read so that a template reached from
 * inside itself is noticed. Live objects are copied by a separate path that needs no description,
 * only the registry's knowledge of references.
 */
#include "engine/templates/TemplateLibrary.h"

#include "engine/CloneMap.h"
#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/templates/EngineComponents.h"
#include "engine/templates/TemplateCompiler.h"

#include <algorithm>

namespace Engine {

TemplateLibrary& TemplateLibrary::Of(Runtime& runtime) { return runtime.services().Get<TemplateLibrary>(); }

TemplateLibrary& TemplateLibrary::Current() { return Of(Runtime::Current()); }

TemplateLibrary::TemplateLibrary() { EngineComponents::Register(_registry); }

// A second lookup under the same theme name replaces the first. Templates already loaded are not
// touched by this.
void TemplateLibrary::AddTheme(std::string theme, ThemeLookup lookup) { _themes[std::move(theme)] = std::move(lookup); }

std::optional<ThemeValue> TemplateLibrary::FindTheme(std::string_view name) const
{
    // Splits at the first dot: "BoardTheme.cellOpen" asks the lookup of "BoardTheme" for
    // "cellOpen". A name without a dot finds nothing.
    const auto dot = name.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const auto theme = _themes.find(name.substr(0, dot));
    return theme == _themes.end() ? std::nullopt : theme->second(name.substr(dot + 1));
}

SceneObject& TemplateLibrary::Instantiate(const SceneObject& original, SceneObject* parent)
{
    auto copy = Copy(original);
    return parent ? parent->AddChild(std::move(copy)) : Runtime::Current().AddRoot(std::move(copy));
}

std::unique_ptr<SceneObject> TemplateLibrary::Copy(const SceneObject& original) const
{
    // The map filled by the copying is what lets references be moved over, so the whole tree is
    // copied before the first one is remapped: a reference may point to a part anywhere in it.
    // Components whose type is not registered are left as copied.
    CloneMap map;
    auto copy = original.Copy(map);
    std::vector<SceneObject*> pending{copy.get()};
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        for (const auto& component : object->components())
            if (const ComponentType* type = _registry.TypeOf(*component))
                type->RemapReferences(*component, map);
        for (const auto& child : object->children())
            pending.push_back(child.get());
    }
    return copy;
}

std::string TemplateLibrary::PathOf(std::string_view name) { return "Templates/" + std::string(name) + ".json"; }

void TemplateLibrary::ForgetLoaded()
{
    // Dropping the shared pointers does not destroy templates still held elsewhere. Refused names
    // are cleared too, so they get another try and may log again.
    _loaded.clear();
    _refused.clear();
    ++_generation;
}

std::shared_ptr<const Template> TemplateLibrary::Load(std::string_view name)
{
    bool cycle = false;
    return LoadNested(name, cycle);
}

std::shared_ptr<const Template> TemplateLibrary::LoadNested(std::string_view name, bool& cycle)
{
    if (const auto found = _loaded.find(name); found != _loaded.end())
        return found->second;
    if (_refused.contains(name))
        return nullptr;
    // The name is already being read further up the call chain. It is not put among the refused
    // here and nothing is logged; the flag lets the caller tell this case from a refusal.
    if (std::find(_reading.begin(), _reading.end(), name) != _reading.end()) {
        cycle = true;
        return nullptr;
    }
    const std::string path = PathOf(name);
    std::string error;
    std::shared_ptr<Template> made;
    if (const auto text = Resources::LoadText(path)) {
        // The name must be listed before compiling, because the compiler can come back here for
        // templates named inside this one.
        _reading.emplace_back(name);
        made = TemplateCompiler(*this, std::string(name)).Compile(*text, error);
        _reading.pop_back();
    } else {
        error = "no such template";
    }
    if (!made) {
        Logger::Error(path + ": " + error + "; the template is refused");
        _refused.emplace(name);
        return nullptr;
    }
    _loaded.emplace(std::string(name), made);
    return made;
}

SceneObject* TemplateLibrary::Instantiate(std::string_view name, SceneObject* parent)
{
    const auto found = Load(name);
    return found ? &found->Instantiate(parent) : nullptr;
}

} // namespace Engine
