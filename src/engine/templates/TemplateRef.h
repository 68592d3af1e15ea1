#pragma once

#include <memory>
#include <string>

namespace Engine {

class SceneObject;
class Template;

// A template that a component makes copies of (a board's rows, a keyboard's
// keys), named in the description and checked when it is read. Empty: none.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string name, std::shared_ptr<const Template> loaded)
        : _name(std::move(name)), _template(std::move(loaded))
    {
    }

    const std::string& name() const { return _name; }
    explicit operator bool() const { return !_name.empty(); }

    // A fresh instance under `parent` (a root when null); nullptr, logged, when
    // there is no template. Its components wake when it lands in the scene.
    SceneObject* Instantiate(SceneObject* parent) const;
    // The instance's root component of class T.
    template <class T> T* Instantiate(SceneObject* parent) const;

private:
    std::string _name;
    // Null while it was still being read (a template that names one that names it).
    mutable std::shared_ptr<const Template> _template;
};

} // namespace Engine

#include "engine/SceneObject.h"

namespace Engine {
template <class T> T* TemplateRef::Instantiate(SceneObject* parent) const
{
    SceneObject* made = Instantiate(parent);
    return made ? made->GetComponent<T>() : nullptr;
}
} // namespace Engine
