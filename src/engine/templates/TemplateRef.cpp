/*
 * Makes copies of a named template, loading it from the current library on first use when none was
 * handed over, and keeping it afterwards.
 */
#include "engine/templates/TemplateRef.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/templates/TemplateLibrary.h"

namespace Engine {

SceneObject* TemplateRef::Instantiate(SceneObject* parent) const
{
    if (_name.empty()) {
        Logger::Error("No template to instantiate");
        return nullptr;
    }
    if (!_template)
        _template = TemplateLibrary::Current().Load(_name);
    return _template ? &_template->Instantiate(parent) : nullptr;
}

} // namespace Engine
