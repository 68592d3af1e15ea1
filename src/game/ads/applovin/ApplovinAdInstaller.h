#pragma once

#include "engine/di/Installer.h"

namespace Quorvane::Ads::Applovin {

class ApplovinAdConfig;

// The advertising services over the mediation SDK: the packaged settings (as
// the ad core's, and with each cooldown, for remote configuration), the
// adapter as the game's ad core, its loading step, and the revenue cache with
// its sender.
class ApplovinAdInstaller final : public Engine::Installer {
public:
    explicit ApplovinAdInstaller(ApplovinAdConfig* adConfig) : m_adConfig(adConfig) {}

    void InstallBindings() override;

private:
    ApplovinAdConfig* m_adConfig;
};

} // namespace Quorvane::Ads::Applovin
