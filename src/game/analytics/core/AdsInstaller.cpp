/*
 * Binds the analytics services into the container, using the settings and back-end templates given
 * to the constructor. The facade and the analytics record are bound under their own types because
 * the back-ends resolve both by those types when they are injected.
 */
#include "game/analytics/core/AdsInstaller.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/attribution/AnalyticsModel.h"
#include "game/analytics/attribution/ConversionData.h"
#include "game/analytics/core/AdsAnalytics.h"
#include "game/analytics/core/AnalyticsManager.h"
#include "game/analytics/ua/UAEventsConfig.h"
#include "game/analytics/ua/UAEventsController.h"
#include "game/analytics/ua/UAEventsWaiter.h"

namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts {

using Quorvane::Core::Platform::Analytics::AnalyticsManager;

void AdsInstaller::InstallBindings()
{
    Engine::DiContainer& container = Container();
    // Without settings the error is logged and the remaining bindings are still made.
    if (m_uaEventsConfig)
        container.Bind<::Ads::Data::UAEventsConfig>().FromInstance(*m_uaEventsConfig);
    else
        Engine::Logger::Error("[AdsInstaller] No user-acquisition settings to bind");
    container.BindInterfacesAndSelfTo<UAEventsController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<AdsAnalytics>().AsSingle();
    container.Bind<::Ads::Data::AnalyticsModel>().AsSingle();
    container.Bind<::Ads::Data::ConversionData>().AsSingle();
    container.Bind<Modules::Core::Platform::Interfaces::IWaiter>().To<UAEventsWaiter>().AsSingle();
    // One binding per template, all under the shared base type; null entries are skipped.
    for (const AnalyticsManager* analyticsTemplate : m_analyticsTemplates)
        if (analyticsTemplate)
            container.Bind<AnalyticsManager>().FromTemplate(*analyticsTemplate).NonLazy();
}

} // namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts
