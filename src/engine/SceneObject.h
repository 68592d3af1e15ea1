#pragma once

#include "engine/RectTransform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Runtime;

// A node of the scene tree: a name, an active flag, a rectangle transform,
// components and ordered children (sibling order is drawing order).
//
// An object built on its own (not under the runtime's scene) is a template:
// its components are not woken until a copy, or the object itself, is put
// into the scene. Runtime::Instantiate copies templates.
class SceneObject {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    RectTransform& rectTransform() { return _transform; }
    const RectTransform& rectTransform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // --- hierarchy
    SceneObject* parent() const { return _parent; }
    bool isInScene() const;
    // Moves this object under `newParent` at `index` (-1: last). A null parent
    // makes it a root of the scene. Its layout values are kept as they are.
    void SetParent(SceneObject* newParent, int index = -1);
    // Adopts a detached object (a template or a new one) as a child.
    SceneObject& AddChild(std::unique_ptr<SceneObject> child, int index = -1);
    SceneObject& CreateChild(std::string name, int index = -1);
    // Takes this object out of the tree; it becomes inactive in hierarchy.
    std::unique_ptr<SceneObject> Detach();

    int childCount() const { return static_cast<int>(_children.size()); }
    SceneObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const SceneObject& ancestor) const;
    // A descendant by name path ("Board/Row 2/Cell 7"); nullptr when absent.
    SceneObject* Find(std::string_view path) const;
    // "Root/Board/Row 2": names from the top of the tree.
    std::string Path() const;

    // --- components
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    bool destroyPending() const { return _destroyPending; }
    bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }

    // A deep copy of this subtree, components included, detached; `map` learns
    // each original and its copy. References are copied as they are
    // (TemplateLibrary::Copy points the registered ones into the copy).
    std::unique_ptr<SceneObject> Copy(class CloneMap& map) const;

private:
    friend class Runtime;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    std::unique_ptr<SceneObject> TakeFromParent();
    std::vector<std::unique_ptr<SceneObject>>* Siblings() const;

    std::string _name;
    RectTransform _transform;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isRoot = false;
    bool _destroyPending = false;
    bool _destroying = false;
    bool _dontDestroyOnLoad = false;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T, class... Args> T& SceneObject::AddComponent(Args&&... args)
{
    // Typed before Attach: an Awake that destroys its object leaves nothing to cast afterwards.
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& typed = *component;
    Attach(std::move(component));
    return typed;
}

template <class T> T* SceneObject::GetComponent() const
{
    for (const auto& component : _components)
        if (auto* found = dynamic_cast<T*>(component.get()))
            return found;
    return nullptr;
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !_activeInHierarchy)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (const auto& child : _children)
        if (T* found = child->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T> T* SceneObject::GetComponentInParent() const
{
    for (const SceneObject* at = this; at; at = at->_parent)
        if (T* found = at->GetComponent<T>())
            return found;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    auto visit = [&](auto& self, const SceneObject& object) -> void {
        if (!includeInactive && !object._activeInHierarchy)
            return;
        for (const auto& component : object._components)
            if (auto* match = dynamic_cast<T*>(component.get()))
                found.push_back(match);
        for (const auto& child : object._children)
            self(self, *child);
    };
    visit(visit, *this);
    return found;
}

} // namespace Engine
