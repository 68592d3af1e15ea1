/*
 * Passes analytics events to the in-house collection client and turns the player's sharing status
 * into its tracking options. Inject looks up the client, Awake configures and starts it, and later
 * status changes reach it through SetShareData. Without a client, nothing is configured or sent.
 */
#include "game/analytics/core/AmplitudeAnalyticsManager.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/core/AnalyticsStatusExtension.h"
#include "game/analytics/core/AnalyticsValueConverter.h"
#include "platform/IAmplitudeClient.h"

namespace Quorvane::Core::Platform::Analytics {

void AmplitudeAnalyticsManager::Inject(Engine::DiContainer& container)
{
    AnalyticsManager::Inject(container);
    _client = container.TryResolve<::Platform::IAmplitudeClient>();
}

void AmplitudeAnalyticsManager::Awake()
{
    AnalyticsManager::Awake();
    if (!_client) {
        Engine::Logger::Error("[AmplitudeAnalyticsManager] No in-house collection client; its events go nowhere");
        return;
    }
    _client->SetLogging(true);
    // Set before Init, so the client starts with the player's choice already in place.
    SetShareData(AnalyticsStatusExtension::IsEnabled(SendStatus));
    _client->Init(ProdUrl, AmplitudeKey.GetKey());
}

void AmplitudeAnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status)
{
    AnalyticsManager::OnShareAnalyticsDataValueSet(status);
    SetShareData(AnalyticsStatusExtension::IsEnabled(status));
}

void AmplitudeAnalyticsManager::SetShareData(bool isEnabled)
{
    if (!_client)
        return;
    // The options say what to disable, hence the negation: with sharing off, six of the seven turn
    // true, while disableIDFV stays false either way.
    _client->SetTrackingOptions({{"disableCity", !isEnabled},
                                 {"disableIPAddress", !isEnabled},
                                 {"disableIDFA", !isEnabled},
                                 {"disableCountry", !isEnabled},
                                 {"disableCarrier", !isEnabled},
                                 {"disableADID", !isEnabled},
                                 {"disableIDFV", false}});
    _client->TrackSessionEvents(true);
}

void AmplitudeAnalyticsManager::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters)
{
    if (_client)
        _client->LogEvent(eventName, AnalyticsValueConverter::ToJson(parameters));
}

} // namespace Quorvane::Core::Platform::Analytics
