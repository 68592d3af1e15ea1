/*
 * Brings the social SDK up from Start and reports through reactive properties: TryInit asks the
 * SDK to initialise, and InitCallback checks the outcome before activating the app.
 */
#include "game/analytics/attribution/FacebookManager.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "platform/IFacebookSdk.h"

namespace Quorvane::Analytics::Facebook {

void FacebookManager::Inject(Engine::DiContainer& container) { m_sdk = container.TryResolve<::Platform::IFacebookSdk>(); }

void FacebookManager::Start() { TryInit(); }

void FacebookManager::TryInit()
{
    if (m_underInitialization)
        return;
    if (!m_sdk) {
        Engine::Logger::Error("[FacebookManager] No Facebook SDK; Facebook events wait for good");
        return;
    }
    if (m_sdk->IsInitialized()) {
        m_sdk->ActivateApp();
        return;
    }
    // Set before Init, so that a callback run inside that call clears it and is not overwritten
    // afterwards.
    m_underInitialization = true;
    // The callbacks hold _alive weakly, so one that arrives after this manager is destroyed does
    // nothing.
    m_sdk->Init(
        [this, alive = std::weak_ptr<char>(_alive)] {
            if (!alive.expired())
                InitCallback();
        },
        [this, alive = std::weak_ptr<char>(_alive)](bool isGameShown) {
            if (!alive.expired())
                m_isGameShown.SetValue(isGameShown);
        });
}

void FacebookManager::InitCallback()
{
    m_underInitialization = false;
    if (!m_sdk->IsInitialized()) {
        Engine::Logger::Warning("Failed to Initialize the Facebook SDK");
        return;
    }
    m_sdk->ActivateApp();
    m_isInitialized.SetValue(true);
}

} // namespace Quorvane::Analytics::Facebook
