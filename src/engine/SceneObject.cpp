/*
 * Keeps the scene tree: its ownership, sibling order and which objects count as active. An object
 * in the tree is owned by its parent's child list or by the runtime's root list, while the link
 * upwards is a plain pointer. Moves take the owning pointer out of one list and hand it to
 * another, and the receiving side then recomputes activity. That recomputation walks down the
 * subtree and wakes or switches off components where the result changed. Copies are linked up
 * directly, so nothing in them wakes until they are put into the scene.
 */
#include "engine/SceneObject.h"

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Logger.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace Engine {

SceneObject::SceneObject(std::string name) : _name(std::move(name)), _transform(*this) {}

// Children go first so that nothing outlives the parent it points at.
SceneObject::~SceneObject()
{
    // Cleared by hand because members are destroyed in reverse order of declaration, which would
    // free the components before the children.
    _children.clear();
    _components.clear();
}

bool SceneObject::isInScene() const
{
    const SceneObject* top = this;
    while (top->_parent)
        top = top->_parent;
    return top->_isRoot;
}

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy()
{
    // A parentless object counts as active only as a root, which keeps templates asleep. With a
    // parent, the parent's result must already be up to date, so the walk goes from the top down.
    const bool active = _activeSelf && !_destroying && (_parent ? _parent->_activeInHierarchy : _isRoot);
    if (active == _activeInHierarchy)
        return;
    Runtime::CallbackScope scope(Runtime::Current());
    // Set before the callbacks, so that a nested call compares against the new state and the loop
    // below can notice a flip.
    _activeInHierarchy = active;
    RectTransform::InvalidateAll();

    // Snapshots: the callbacks may add, remove or reparent things.
    std::vector<Component*> components;
    components.reserve(_components.size());
    for (const auto& component : _components)
        components.push_back(component.get());
    for (Component* component : components) {
        if (_activeInHierarchy != active)
            break; // a callback flipped this object again; that call has done the rest
        if (active)
            component->Activate();
        else
            component->Deactivate();
    }

    std::vector<SceneObject*> children;
    children.reserve(_children.size());
    for (const auto& child : _children)
        children.push_back(child.get());
    // Also runs after the break above: children recompute from the current flags, so those already
    // settled return at once. One moved away by a callback is skipped.
    for (SceneObject* child : children)
        if (child->_parent == this)
            child->RefreshActiveInHierarchy();
}

// Leaves the active flag stale on purpose of the callers: Detach refreshes it directly, SetParent
// through the adopting side. A move between two active parents therefore fires no callbacks.
std::unique_ptr<SceneObject> SceneObject::TakeFromParent()
{
    std::unique_ptr<SceneObject> self;
    auto take = [&](std::vector<std::unique_ptr<SceneObject>>& siblings) {
        const auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
        if (found != siblings.end()) {
            self = std::move(*found);
            siblings.erase(found);
        }
    };
    // Looked up before the two fields below are cleared, since Siblings() reads them to choose the
    // list.
    if (auto* siblings = Siblings())
        take(*siblings);
    _parent = nullptr;
    _isRoot = false;
    RectTransform::InvalidateAll();
    return self;
}

void SceneObject::SetParent(SceneObject* newParent, int index)
{
    if (!_parent && !_isRoot) {
        Logger::Error("SetParent on '" + _name + "', which is not in a tree: use AddChild or Runtime::AddRoot");
        return;
    }
    // Both refusals come before the object is taken out, so a rejected move leaves the tree as it
    // was.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Logger::Error("SetParent would put '" + _name + "' inside itself");
        return;
    }
    // The index counts places after this removal: with A, B, C under one parent, moving A to index
    // 2 gives B, C, A.
    std::unique_ptr<SceneObject> self = TakeFromParent();
    if (newParent)
        newParent->AddChild(std::move(self), index);
    else
        Runtime::Current().AddRoot(std::move(self), index);
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child, int index)
{
    SceneObject& added = *child;
    child->_parent = this;
    child->_isRoot = false;
    if (index < 0 || index > childCount())
        _children.push_back(std::move(child));
    else
        _children.insert(_children.begin() + index, std::move(child));
    RectTransform::InvalidateAll();
    // Comes last, so that woken components find the object already in its place.
    added.RefreshActiveInHierarchy();
    return added;
}

SceneObject& SceneObject::CreateChild(std::string name, int index)
{
    return AddChild(std::make_unique<SceneObject>(std::move(name)), index);
}

std::unique_ptr<SceneObject> SceneObject::Detach()
{
    std::unique_ptr<SceneObject> self = TakeFromParent();
    RefreshActiveInHierarchy();
    return self;
}

SceneObject* SceneObject::GetChild(int index) const
{
    return index >= 0 && index < childCount() ? _children[static_cast<std::size_t>(index)].get() : nullptr;
}

std::vector<std::unique_ptr<SceneObject>>* SceneObject::Siblings() const
{
    if (_parent)
        return &_parent->_children;
    return _isRoot ? &Runtime::Current()._roots : nullptr;
}

// Also 0 for an object outside any list, so 0 alone does not prove it is first.
int SceneObject::GetSiblingIndex() const
{
    const auto* siblings = Siblings();
    if (!siblings)
        return 0;
    for (std::size_t i = 0; i < siblings->size(); ++i)
        if ((*siblings)[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index)
{
    auto* siblings = Siblings();
    if (!siblings)
        return;
    const int from = GetSiblingIndex();
    const int last = static_cast<int>(siblings->size()) - 1;
    // The final position, counted after the erase: in A, B, C, D, moving A to 2 gives B, C, A, D.
    const int to = std::clamp(index, 0, last);
    if (from == to)
        return;
    auto self = std::move((*siblings)[static_cast<std::size_t>(from)]);
    siblings->erase(siblings->begin() + from);
    siblings->insert(siblings->begin() + to, std::move(self));
    RectTransform::InvalidateAll();
}

// Relies on the clamp in SetSiblingIndex to bring the large index down to the last place.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool SceneObject::IsChildOf(const SceneObject& ancestor) const
{
    for (const SceneObject* at = _parent; at; at = at->_parent)
        if (at == &ancestor)
            return true;
    return false;
}

// Takes the first child matching each name and never backtracks: with two children named "Board",
// only the first is searched for "Row 2". Inactive objects are found too.
SceneObject* SceneObject::Find(std::string_view path) const
{
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : at->_children)
            if (child->_name == part) {
                next = child.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // Still at the start only when the path was empty, which counts as not found.
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

std::string SceneObject::Path() const
{
    return _parent ? _parent->Path() + "/" + _name : _name;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component)
{
    Component& added = *component;
    added._owner = this;
    _components.push_back(std::move(component));
    // On an inactive object the component stays asleep until RefreshActiveInHierarchy turns the
    // object active.
    if (_activeInHierarchy)
        added.Activate();
    return added;
}

// Flags not copied here, such as surviving scene loads, start at their defaults in the copy.
std::unique_ptr<SceneObject> SceneObject::Copy(CloneMap& map) const
{
    auto copy = std::make_unique<SceneObject>(_name);
    map.Add(this, copy.get());
    copy->_transform.CopyLayoutFrom(_transform);
    copy->_activeSelf = _activeSelf;
    for (const auto& component : _components) {
        auto clone = component->Clone();
        clone->_owner = copy.get();
        map.Add(component.get(), clone.get());
        copy->_components.push_back(std::move(clone));
    }
    for (const auto& child : _children) {
        auto childCopy = child->Copy(map);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

} // namespace Engine
