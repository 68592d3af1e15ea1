/*
 * Turns a description that has been read into scene objects. BuildElements creates the tree and
 * runs the setters; Check does this once on a throwaway copy to find which component each
 * reference takes, and Build repeats it for each instance and binds the references by the indices
 * Check stored. Check must have succeeded first, because Build indexes targetComponents without
 * testing its size.
 */
#include "engine/templates/Template.h"

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/templates/ComponentType.h"

namespace Engine {

std::unique_ptr<SceneObject> Template::BuildElements(std::vector<SceneObject*>& objects) const
{
    // Filled in step with _elements, so an element's index also finds its object; the tree under
    // the returned root owns them.
    objects.assign(_elements.size(), nullptr);
    std::unique_ptr<SceneObject> root;
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        const Element& element = _elements[i];
        auto object = std::make_unique<SceneObject>(element.name);
        RectTransform& transform = object->rectTransform();
        transform.SetAnchors(element.layout.anchorMin, element.layout.anchorMax);
        transform.SetPivot(element.layout.pivot);
        transform.SetSizeDelta(element.layout.sizeDelta);
        transform.SetAnchoredPosition(element.layout.anchoredPosition);
        transform.SetLocalScale(element.layout.scale);
        transform.SetLocalRotation(element.layout.rotation);
        object->SetActive(element.active);
        for (const ComponentPlan& plan : element.components) {
            // Setters run before the element joins its parent and before its later components
            // exist, so they can't rely on either; links between elements wait for the binds in
            // Build.
            Component& component = plan.type->AddTo(*object);
            for (const auto& set : plan.setters)
                set(component);
        }
        // Taken before the moves below. A parent must come earlier in _elements than its children,
        // or its entry here would still be null.
        objects[i] = object.get();
        if (element.parent < 0)
            root = std::move(object);
        else
            objects[static_cast<std::size_t>(element.parent)]->AddChild(std::move(object));
    }
    return root;
}

bool Template::Check(std::string& error)
{
    std::vector<SceneObject*> objects;
    const auto trial = BuildElements(objects);
    for (Reference& reference : _references) {
        reference.targetComponents.assign(reference.targets.size(), -1);
        if (!reference.fits)
            continue;
        for (std::size_t t = 0; t < reference.targets.size(); ++t) {
            const SceneObject& target = *objects[static_cast<std::size_t>(reference.targets[t])];
            const auto& components = target.components();
            // The first fit wins: an element with an image and two labels, asked for a label,
            // stores index 1.
            for (std::size_t c = 0; c < components.size() && reference.targetComponents[t] < 0; ++c)
                if (reference.fits(*components[c]))
                    reference.targetComponents[t] = static_cast<int>(c);
            if (reference.targetComponents[t] < 0) {
                const std::string& path = _elements[static_cast<std::size_t>(reference.targets[t])].path;
                error = reference.where + ": '" + (path.empty() ? "." : path) + "' has no " + reference.kind;
                return false;
            }
        }
    }
    return true;
}

std::unique_ptr<SceneObject> Template::Build() const
{
    std::vector<SceneObject*> objects;
    auto root = BuildElements(objects);
    std::vector<ResolvedTarget> targets;
    for (const Reference& reference : _references) {
        targets.clear();
        for (std::size_t t = 0; t < reference.targets.size(); ++t) {
            SceneObject* object = objects[static_cast<std::size_t>(reference.targets[t])];
            const int component = reference.targetComponents[t];
            targets.push_back({object, component < 0 ? nullptr : object->components()[static_cast<std::size_t>(component)].get()});
        }
        Component& self = *objects[static_cast<std::size_t>(reference.element)]->components()[static_cast<std::size_t>(reference.component)];
        // The array is reused for the next reference, so a bind that needs the targets later has
        // to copy them.
        reference.bind(self, targets.data(), targets.size());
    }
    return root;
}

SceneObject& Template::Instantiate(SceneObject* parent) const
{
    auto root = Build();
    return parent ? parent->AddChild(std::move(root)) : Runtime::Current().AddRoot(std::move(root));
}

} // namespace Engine
