#pragma once

#include "game/core/CoreLoader.h"
#include "game/core/TemplateInstaller.h"

namespace Modules::Core::Loading::Scripts {

// The loader from its template, and the controller that builds its command.
class CoreLoadingInstaller final : public Quorvane::Core::Installers::TemplateInstaller<CoreLoader> {
public:
    using TemplateInstaller::TemplateInstaller;

    void InstallBindings() override;
};

} // namespace Modules::Core::Loading::Scripts
