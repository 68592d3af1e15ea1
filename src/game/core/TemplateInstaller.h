#pragma once

#include "engine/Logger.h"
#include "engine/TypeName.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"

#include <string>

namespace Quorvane::Core::Installers {

template <class T = void>
class TemplateInstaller;

// Binds service objects made from authored templates. TemplateInstaller<>
// is the base; TemplateInstaller<T> installs its own template.
template <>
class TemplateInstaller<void> : public Engine::Installer {
public:
    // Binds the template's class and all its interfaces (T::Interfaces) to one
    // instance: a copy of the template put in the scene when the container starts.
    template <class C>
    static void BindTemplate(Engine::DiContainer& container, const C* original)
    {
        if (!original) {
            Engine::Logger::Error("No template of " + Engine::FullTypeName<C>() + " to bind");
            return;
        }
        container.BindInterfacesAndSelfTo<C>().FromTemplate(*original).NonLazy();
    }

    // On the container this installer is filling.
    template <class C>
    void BindTemplate(const C* original)
    {
        BindTemplate(Container(), original);
    }
};

template <class T>
class TemplateInstaller : public TemplateInstaller<void> {
public:
    // The authored template; it must outlive the container's start.
    explicit TemplateInstaller(const T* templateObject = nullptr) : m_template(templateObject) {}

    void InstallBindings() override { BindTemplate(m_template); }

protected:
    const T* m_template;
};

} // namespace Quorvane::Core::Installers
