/*
 * Passes events to the AppsFlyer SDK as text and asks it to anonymise the player once sharing is
 * disabled. Inject looks up the SDK, and Awake then reports a missing one and applies a status
 * that is already off. Without an SDK, events are dropped.
 */
#include "game/analytics/core/AppsflyerAnalyticsManager.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/core/AnalyticsStatusExtension.h"
#include "game/analytics/core/AnalyticsValueConverter.h"
#include "platform/IAppsFlyerSdk.h"

namespace Quorvane::Core::Platform::Analytics {

void AppsflyerAnalyticsManager::Inject(Engine::DiContainer& container)
{
    AnalyticsManager::Inject(container);
    _sdk = container.TryResolve<::Platform::IAppsFlyerSdk>();
}

void AppsflyerAnalyticsManager::Awake()
{
    AnalyticsManager::Awake();
    if (!_sdk)
        Engine::Logger::Error("[AppsflyerAnalyticsManager] No AppsFlyer SDK; its events go nowhere");
    // A choice already off at start takes the same path as a later change, so the SDK hears of it
    // in both cases.
    if (!AnalyticsStatusExtension::IsEnabled(SendStatus))
        OnShareAnalyticsDataValueSet(SendStatus);
}

void AppsflyerAnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status)
{
    AnalyticsManager::OnShareAnalyticsDataValueSet(status);
    // Awaiting does not anonymise; only an explicit Disabled does.
    if (status == AnalyticsStatus::Disabled && _sdk)
        _sdk->AnonymizeUser(true);
}

void AppsflyerAnalyticsManager::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters)
{
    if (_sdk)
        _sdk->SendEvent(eventName, AnalyticsValueConverter::ToText(parameters));
}

} // namespace Quorvane::Core::Platform::Analytics
