#pragma once

#include <type_traits>
#include <unordered_map>

namespace Engine {

class Component;
class SceneObject;
class RectTransform;

// Built while a subtree is instantiated: original object or component -> its
// copy. A reference that points outside the copied subtree stays as it is.
class CloneMap {
public:
    void Add(const SceneObject* original, SceneObject* copy) { _objects[original] = copy; }
    void Add(const Component* original, Component* copy) { _components[original] = copy; }

    SceneObject* Map(SceneObject* original) const;
    RectTransform* Map(RectTransform* original) const;

    template <class T>
        requires std::is_base_of_v<Component, T>
    T* Map(T* original) const
    {
        if (!original)
            return nullptr;
        const auto found = _components.find(static_cast<const Component*>(original));
        return found == _components.end() ? original : dynamic_cast<T*>(found->second);
    }

    // Remaps a reference in place.
    template <class T> void Remap(T*& reference) const { reference = Map(reference); }

private:
    std::unordered_map<const SceneObject*, SceneObject*> _objects;
    std::unordered_map<const Component*, Component*> _components;
};

} // namespace Engine
