#pragma once

#include "engine/di/Installer.h"

namespace Quorvane::Core::Installers {

// The framework's own services.
class CoreInstaller final : public Engine::Installer {
public:
    void InstallBindings() override;
};

} // namespace Quorvane::Core::Installers
