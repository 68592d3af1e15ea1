#pragma once

#include "engine/templates/PropertyContext.h"
#include "engine/templates/Template.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ComponentType;
class TemplateLibrary;

// Reads one description into a Template for TemplateLibrary: the element
// tree, templates used inside it (expanded in place, with their "set"
// overrides), every component's properties and, once the whole tree is known,
// the references' paths. The first fault ends the reading with its message.
class TemplateCompiler final : private PropertyContext {
public:
    TemplateCompiler(TemplateLibrary& library, std::string name);

    // nullptr with `error` ("element 'Cell/Lock': ...") when the description is refused.
    std::shared_ptr<Template> Compile(std::string_view text, std::string& error);

private:
    struct PendingReference {
        Template::Reference reference;
        std::vector<std::string> paths;
    };

    bool ReadElement(const nlohmann::json& json, int parent, const std::string& parentPath);
    bool ReadInstance(const nlohmann::json& json, int parent, const std::string& parentPath);
    bool ReadChildren(const nlohmann::json& json, int element, const std::string& path);
    bool ReadLayout(const nlohmann::json& rect, Template::Layout& layout);
    bool ReadComponents(const nlohmann::json& list, int element);
    bool ReadProperties(const nlohmann::json& json, const ComponentType& type, const std::string& prefix);
    bool ReadOverrides(const nlohmann::json& list, int instanceRoot);
    std::optional<int> FindElement(int from, std::string_view path, std::string& error) const;
    bool ResolveReferences();
    bool Fail(const std::string& where, const std::string& message);
    // "element 'Cell/Lock'", for messages.
    std::string Where(int element) const;

    // --- PropertyContext
    const TemplateValues::Themes& themes() const override { return _themes; }
    std::optional<TemplateRef> TemplateNamed(std::string_view name, std::string& error) override;
    void AddSetter(std::function<void(Component&)> setter) override;
    void AddReference(std::vector<std::string> paths, Fits fits, const char* kind, Bind bind) override;

    TemplateLibrary& _library;
    std::shared_ptr<Template> _made;
    TemplateValues::Themes _themes;
    std::vector<PendingReference> _pending;
    std::string _error;
    // Where properties go while a component is read.
    int _element = 0;
    int _component = 0;
    std::string _property;
};

} // namespace Engine
