#pragma once

#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/templates/PropertyContext.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Component;
class ComponentType;
class SceneObject;

// A description read and checked (see TemplateLibrary): its elements in
// tree order with their layout and components, the property setters of each
// component and the references between them. Instantiating builds a fresh
// copy; nothing is copied from another instance.
class Template {
public:
    struct Layout {
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 anchoredPosition{};
        Vector2 sizeDelta{100.0f, 100.0f};
        Vector3 scale = Vector3::One();
        float rotation = 0.0f;
    };
    struct ComponentPlan {
        std::shared_ptr<const ComponentType> type;
        std::vector<std::function<void(Component&)>> setters;
    };
    struct Element {
        std::string name;
        int parent = -1; // the root has none
        bool active = true;
        Layout layout;
        std::vector<ComponentPlan> components;
        std::string path; // from the root of the file that wrote it, for messages
    };
    struct Reference {
        int element = 0;   // whose component holds it
        int component = 0; // which of the element's components
        std::vector<int> targets;
        std::vector<int> targetComponents; // per target: which component; -1 for the element itself
        PropertyContext::Fits fits = nullptr;
        const char* kind = "";
        PropertyContext::Bind bind;
        std::string where; // "element 'Cell': property 'lock'"
    };

    explicit Template(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    std::vector<Element>& elements() { return _elements; }
    const std::vector<Element>& elements() const { return _elements; }
    std::vector<Reference>& references() { return _references; }
    const std::vector<Reference>& references() const { return _references; }

    // Builds once to find the component each reference takes; false with
    // `error` naming the element when one has none of the kind asked for.
    bool Check(std::string& error);

    // A fresh detached copy (its components wake when it joins the scene).
    std::unique_ptr<SceneObject> Build() const;
    // A fresh copy under `parent`, or a new root of the scene when null.
    SceneObject& Instantiate(SceneObject* parent) const;

private:
    std::unique_ptr<SceneObject> BuildElements(std::vector<SceneObject*>& objects) const;

    std::string _name;
    std::vector<Element> _elements;
    std::vector<Reference> _references;
};

} // namespace Engine
