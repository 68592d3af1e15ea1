/*
 * Binds the ad config under two types at once, then adds each of its cooldowns as a further
 * RemoteConfig.
 */
#include "game/ads/AdSettingsInstaller.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/ads/AbstractAdConfig.h"

namespace Quorvane::Core::Ads {

using Modules::Core::Scripts::RemoteConfigs::RemoteConfig;

void AdSettingsInstaller::InstallBindings()
{
    // Without a config the cooldowns stay unbound too, since they are reached through it.
    if (!m_adConfig) {
        Engine::Logger::Error("[AdSettingsInstaller] No ad config to bind");
        return;
    }
    Container().Bind<AbstractAdConfig, RemoteConfig>().FromInstance(*m_adConfig);
    for (AdCooldownConfig& cooldown : m_adConfig->CooldownConfigs())
        Container().Bind<RemoteConfig>().FromInstance(cooldown);
}

} // namespace Quorvane::Core::Ads
