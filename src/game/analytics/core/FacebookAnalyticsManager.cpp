/*
 * Sends analytics events to the Facebook SDK and keeps its automatic collection in step with the
 * sharing status. Inject fetches the Facebook manager and the SDK, Awake subscribes to the
 * manager's initialised flag, and when that turns true OnInitialized runs and the current status
 * is applied. Without an SDK, IsInitialized stays false and nothing is sent.
 */
#include "game/analytics/core/FacebookAnalyticsManager.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/attribution/FacebookManager.h"
#include "game/analytics/core/AnalyticsStatusExtension.h"
#include "game/analytics/core/AnalyticsValueConverter.h"
#include "platform/IFacebookSdk.h"

#include <nlohmann/json.hpp>

namespace Quorvane::Core::Platform::Analytics {

void FacebookAnalyticsManager::Inject(Engine::DiContainer& container)
{
    AnalyticsManager::Inject(container);
    m_facebookManager = container.TryResolve<Quorvane::Analytics::Facebook::FacebookManager>();
    _sdk = container.TryResolve<::Platform::IFacebookSdk>();
}

void FacebookAnalyticsManager::Awake()
{
    AnalyticsManager::Awake();
    if (!m_facebookManager) {
        Engine::Logger::Error("[FacebookAnalyticsManager] No Facebook manager; Facebook events wait for good");
        return;
    }
    _initialized = m_facebookManager->IsInitialized().Subscribe([this](const bool& initialized) {
        if (!initialized)
            return;
        OnInitialized();
        ApplySharing(SendStatus);
    });
}

void FacebookAnalyticsManager::OnDestroy()
{
    // The subscription's callback holds this, so it must not outlive the component.
    _initialized.Dispose();
}

bool FacebookAnalyticsManager::IsInitialized() const { return _sdk && _sdk->IsInitialized(); }

void FacebookAnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status)
{
    AnalyticsManager::OnShareAnalyticsDataValueSet(status);
    // A change that comes before the SDK is up is not passed on here; Awake's subscription applies
    // SendStatus once the flag turns true.
    if (IsInitialized())
        ApplySharing(status);
}

void FacebookAnalyticsManager::ApplySharing(AnalyticsStatus status)
{
    if (!_sdk)
        return;
    const bool enabled = AnalyticsStatusExtension::IsEnabled(status);
    _sdk->SetAutoLogAppEventsEnabled(enabled);
    _sdk->SetAdvertiserIDCollectionEnabled(enabled);
}

void FacebookAnalyticsManager::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters)
{
    if (_sdk)
        _sdk->LogAppEvent(eventName, 0.0f, AnalyticsValueConverter::ToJson(parameters));
}

} // namespace Quorvane::Core::Platform::Analytics
