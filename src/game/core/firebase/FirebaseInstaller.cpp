/*
 * Binds the Firebase module into the container: the manager and the analytics back-end from
 * templates, the config as a given instance, the waiter and the mapper as single objects behind
 * their interfaces.
 */
#include "game/core/firebase/FirebaseInstaller.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/core/firebase/FirebaseAnalyticsManager.h"
#include "game/core/firebase/FirebaseConfig.h"
#include "game/core/firebase/FirebaseRemoteConfigsMapper.h"
#include "game/core/firebase/FirebaseWaiter.h"

namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts {

void FirebaseInstaller::InstallBindings()
{
    BindTemplate(m_template);
    // The back-end is optional: its template defaults to null, and FirebaseWaiter looks it up with
    // TryResolve.
    if (m_analytics)
        BindTemplate(m_analytics);
    if (m_firebaseConfig)
        Container().Bind<FirebaseConfig>().FromInstance(*m_firebaseConfig);
    else
        Engine::Logger::Error("[FirebaseInstaller] No Firebase config to bind");
    Container().Bind<Modules::Core::Platform::Interfaces::IWaiter>().To<FirebaseWaiter>().AsSingle();
    // Meant for the manager alone.
    Container().Bind<Modules::Core::Scripts::RemoteConfigs::IRemoteConfigsMapper>().To<FirebaseRemoteConfigsMapper>().AsSingle();
}

} // namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts
