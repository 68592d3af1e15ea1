#pragma once

#include "engine/di/Installer.h"

namespace Quorvane::Core::Ads {

class AbstractAdConfig;

// The advertising settings records, for whatever reads them and for remote
// configuration: the ad config, and each of its cooldowns on its own.
class AdSettingsInstaller final : public Engine::Installer {
public:
    explicit AdSettingsInstaller(AbstractAdConfig* adConfig) : m_adConfig(adConfig) {}

    void InstallBindings() override;

private:
    AbstractAdConfig* m_adConfig;
};

} // namespace Quorvane::Core::Ads
