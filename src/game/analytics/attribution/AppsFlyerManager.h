#pragma once

#include "engine/di/IInjectable.h"
#include "engine/di/InterfaceList.h"
#include "game/analytics/core/IAdRevenueLogger.h"
#include "game/core/RootSingletonManager.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace Platform {
class IAppsFlyerSdk;
}

namespace Quorvane::Analytics::Appsflyer {

class AppsFlyerConfig;

// Starts the attribution SDK once, keeps the conversion data it answers with,
// and hands it every paid advert impression as ad revenue.
class AppsFlyerManager final : public Quorvane::Core::Utils::RootSingletonManager<AppsFlyerManager>,
                               public Engine::IInjectable,
                               public Quorvane::Core::Ads::IAdRevenueLogger {
public:
    using Interfaces = Engine::InterfaceList<Quorvane::Core::Ads::IAdRevenueLogger>;
    static constexpr const char* kMediationNetwork = "applovinmax";

    AppsFlyerManager() = default;
    // A copy from the template has its config and starts fresh otherwise.
    AppsFlyerManager(const AppsFlyerManager& other)
        : RootSingletonManager<AppsFlyerManager>(other), Engine::IInjectable(other), Quorvane::Core::Ads::IAdRevenueLogger(other), config(other.config)
    {
    }

    void Inject(Engine::DiContainer& container) override;
    void Start() override;

    void LogAdRevenue(const std::string& monetizationNetworkName, double revenue, const std::string& currency,
                      const Quorvane::Core::Platform::Analytics::AnalyticsParameters* additionalParams) override;

    // None until the SDK has answered; an empty object when it failed.
    const std::optional<nlohmann::json>& ConversionDataDictionary() const { return m_conversionDataDictionary; }

    // Set on the template.
    const AppsFlyerConfig* config = nullptr;

private:
    void OnConversionDataSuccess(const std::string& conversionData);
    void OnConversionDataFail(const std::string& error);

    ::Platform::IAppsFlyerSdk* m_sdk = nullptr;
    std::optional<nlohmann::json> m_conversionDataDictionary;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

} // namespace Quorvane::Analytics::Appsflyer
