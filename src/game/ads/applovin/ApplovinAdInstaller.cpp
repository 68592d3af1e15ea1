/*
 * Registers the advertising services with the container. One settings object serves as the shared
 * ad settings, the adapter's settings and a target of remote configuration, so all three see the
 * same type of instance. The manager, its waiter and the revenue classes are bound as single
 * instances.
 */
#include "game/ads/applovin/ApplovinAdInstaller.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/ads/applovin/ApplovinAdConfig.h"
#include "game/ads/applovin/ApplovinAdManager.h"
#include "game/ads/applovin/ApplovinWaiter.h"
#include "game/ads/applovin/RoasValueSender.h"
#include "game/ads/applovin/models/RoasCacheModel.h"

namespace Quorvane::Ads::Applovin {

using Modules::Core::Scripts::RemoteConfigs::RemoteConfig;
using Quorvane::Core::Ads::AbstractAdConfig;

void ApplovinAdInstaller::InstallBindings()
{
    if (m_adConfig) {
        Container().Bind<AbstractAdConfig, ApplovinAdConfig, RemoteConfig>().FromInstance(*m_adConfig);
        // Taken by reference, so the binding is made from the cooldown held in the settings and
        // not from a loop copy.
        for (Quorvane::Core::Ads::AdCooldownConfig& cooldown : m_adConfig->CooldownConfigs())
            Container().Bind<RemoteConfig>().FromInstance(cooldown);
    } else {
        // The services below are bound all the same; ApplovinAdManager answers a missing config
        // with empty unit ids.
        Engine::Logger::Error("[ApplovinAdInstaller] No ad config to bind; no advert will be shown");
    }
    Container().BindInterfacesAndSelfTo<ApplovinAdManager>().AsSingle();
    Container().Bind<Modules::Core::Platform::Interfaces::IWaiter>().To<ApplovinWaiter>().AsSingle();
    Container().Bind<Models::RoasCacheModel>().AsSingle();
    Container().Bind<RoasValueSender>().AsSingle();
}

} // namespace Quorvane::Ads::Applovin
