/*
 * Adds the revenue of paid impressions to a persisted running total and turns that total into a
 * single event for the attribution service. An impression passes from SendAdImpressionRoasValue to
 * AddEvent, which either saves the grown cache or, once the configured count is reached, calls
 * Send to report and empty it. Inject has to run first, because without the cache model nothing is
 * counted or sent.
 */
#include "game/ads/applovin/RoasValueSender.h"

#include "engine/Logger.h"
#include "engine/PlayerPrefs.h"
#include "engine/di/DiContainer.h"
#include "game/ads/applovin/ApplovinAdConfig.h"
#include "game/ads/applovin/models/RoasCacheModel.h"
#include "game/analytics/attribution/AppsflyerInstaller.h"
#include "game/analytics/core/IAnalytics.h"
#include "game/core/ApplicationIdentity.h"

namespace Quorvane::Ads::Applovin {

using Quorvane::Core::Platform::Analytics::AnalyticsParameters;
using Quorvane::Core::Platform::Analytics::AnalyticsType;
using Quorvane::Core::Platform::Analytics::Decimal;

namespace {
constexpr int kRevenueDecimals = 5;
} // namespace

void RoasValueSender::Inject(Engine::DiContainer& container)
{
    // Null when the registered config is of another type; AddEvent then works with a threshold of
    // one.
    m_adsConfig = dynamic_cast<const ApplovinAdConfig*>(container.Resolve<Quorvane::Core::Ads::AbstractAdConfig>());
    m_roasCacheModel = container.Resolve<Models::RoasCacheModel>();
    m_analytics = container.Resolve<Quorvane::Core::Platform::Interfaces::IAnalytics>();
    // The id is optional and copied here, so one registered after this call is not picked up.
    if (const std::string* id = container.TryResolve<std::string>(Quorvane::Analytics::Appsflyer::AppsflyerInstaller::kAppsflyerIdName))
        m_appsflyerId = *id;
}

void RoasValueSender::SendAdImpressionRoasValue(const std::string&, const ::Platform::IMaxSdk::AdInfo* info)
{
    if (!info) {
        Engine::Logger::Error("Max adInfo is null");
        return;
    }
    // Rounded before it is added, so 0.0123456 enters the sum as 0.01235.
    AddEvent(Decimal::FromDouble(info->revenue).Round(kRevenueDecimals));
}

void RoasValueSender::AddEvent(const Decimal& revenue)
{
    if (!m_roasCacheModel)
        return;
    auto& cache = m_roasCacheModel->Data;
    cache.EventsCount += 1;
    cache.RevenueValue = cache.RevenueValue + revenue;
    Engine::Logger::Info("Roas events cache, events count: " + std::to_string(cache.EventsCount) + ", " +
                         "revenue value: " + cache.RevenueValue.ToString());
    // With a count of 3, the first two impressions are saved and the third sends the sum of all
    // three.
    const std::int32_t count = m_adsConfig ? m_adsConfig->AdImpressionRoasValueCacheCount() : 1;
    if (cache.EventsCount < count) {
        m_roasCacheModel->Save();
        Flush();
        return;
    }
    Send();
}

void RoasValueSender::Send()
{
    if (!m_roasCacheModel || m_roasCacheModel->Data.EventsCount == 0)
        return;
    if (m_analytics) {
        const AnalyticsParameters parameters{{"af_revenue", m_roasCacheModel->Data.RevenueValue},
                                             {"appsflyer_device_id", m_appsflyerId},
                                             {"bundle_id", ApplicationIdentity::kPackageIdentifier},
                                             {"eventCurrency", "USD"}};
        m_analytics->CustomEvent(kEventName, &parameters, AnalyticsType::Appsflyer, false);
    }
    // Comes after the event, whose parameters read the sum from this cache.
    m_roasCacheModel->Clear();
    Flush();
}

void RoasValueSender::Flush() { Engine::PlayerPrefs::Save(); }

} // namespace Quorvane::Ads::Applovin
