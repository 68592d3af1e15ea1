/*
 * Connects the game to the attribution SDK. Inject looks the SDK up, Start configures and launches
 * it with two callbacks, and whichever callback answers fills the conversion dictionary. Ad
 * revenue goes straight to the SDK and does not wait for that answer.
 */
#include "game/analytics/attribution/AppsFlyerManager.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/attribution/AppsFlyerConfig.h"
#include "platform/IAppsFlyerSdk.h"

namespace Quorvane::Analytics::Appsflyer {

void AppsFlyerManager::Inject(Engine::DiContainer& container)
{
    m_sdk = container.TryResolve<::Platform::IAppsFlyerSdk>();
}

void AppsFlyerManager::Start()
{
    if (!m_sdk || !config) {
        Engine::Logger::Error("[AppsFlyerManager] No attribution SDK or config; attribution is off");
        return;
    }
    if (config->IsDebugging())
        m_sdk->SetIsDebug(true);
    // The callbacks hold a raw this and may run after the manager is gone. They keep only a weak
    // reference to its token, so a late answer finds it expired and is dropped.
    const std::weak_ptr<char> alive = _alive;
    m_sdk->InitSDK(config->Key.GetKey(), config->AppId.GetKey(),
                   {[this, alive](const std::string& data) {
                        if (!alive.expired())
                            OnConversionDataSuccess(data);
                    },
                    [this, alive](const std::string& error) {
                        if (!alive.expired())
                            OnConversionDataFail(error);
                    }});
    m_sdk->StartSDK();
    Engine::Logger::Info("AppsFlyer.startSDK");
}

void AppsFlyerManager::OnConversionDataSuccess(const std::string& conversionData)
{
    m_sdk->AFLog("onConversionDataSuccess", conversionData);
    m_conversionDataDictionary = m_sdk->CallbackStringToDictionary(conversionData);
}

void AppsFlyerManager::OnConversionDataFail(const std::string& error)
{
    Engine::Logger::Warning("Appsflyer onConversionDataFail, error: " + error);
    // An empty object, not an unset optional, lets readers tell a failed answer from one still
    // awaited.
    m_conversionDataDictionary = nlohmann::json::object();
}

void AppsFlyerManager::LogAdRevenue(const std::string& monetizationNetworkName, double revenue, const std::string& currency,
                                    const Quorvane::Core::Platform::Analytics::AnalyticsParameters* additionalParams)
{
    if (!m_sdk)
        return;
    ::Platform::TextMap texts;
    // Null means no extra parameters; otherwise each value is turned into text, so a number
    // reaches the SDK as a string.
    if (additionalParams)
        for (const auto& [name, value] : *additionalParams)
            texts.emplace_back(name, value.ToString());
    m_sdk->LogAdRevenue({monetizationNetworkName, kMediationNetwork, currency, revenue}, texts);
}

} // namespace Quorvane::Analytics::Appsflyer
