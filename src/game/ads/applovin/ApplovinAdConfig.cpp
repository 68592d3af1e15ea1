/*
 * Fills the adapter's settings from JSON, the shared part first and then its own fields, each with
 * a fallback.
 */
#include "game/ads/applovin/ApplovinAdConfig.h"

namespace Quorvane::Ads::Applovin {

void from_json(const nlohmann::json& json, ApplovinAdConfig& config)
{
    // The cast selects the base class's conversion; without it this function would call itself
    // without end.
    json.get_to(static_cast<Quorvane::Core::Ads::AbstractAdConfig&>(config));
    // A missing key restores the member's initial value, not what `config` held before: without
    // m_adImpressionRoasValueCacheCount the count becomes 20.
    const ApplovinAdConfig defaults;
    config.m_keys = json.value("m_keys", defaults.m_keys);
    config.m_verboseLogging = json.value("m_verboseLogging", defaults.m_verboseLogging);
    config.m_sendAdImpressionRoasValueIOS = json.value("m_sendAdImpressionRoasValueIOS", defaults.m_sendAdImpressionRoasValueIOS);
    config.m_sendAdImpressionRoasValueAndroid = json.value("m_sendAdImpressionRoasValueAndroid", defaults.m_sendAdImpressionRoasValueAndroid);
    config.m_sendAdImpressionRoasValueForBanners =
        json.value("m_sendAdImpressionRoasValueForBanners", defaults.m_sendAdImpressionRoasValueForBanners);
    config.m_adImpressionRoasValueCacheCount = json.value("m_adImpressionRoasValueCacheCount", defaults.m_adImpressionRoasValueCacheCount);
}

} // namespace Quorvane::Ads::Applovin
