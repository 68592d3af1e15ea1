#pragma once

#include "game/ads/AbstractAdConfig.h"
#include "game/core/CrossPlatformKey.h"
#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Quorvane::Ads::Applovin {

// The mediation adapter's settings: the ad settings every network shares
// (remote configuration may retune those), the SDK key and one ad unit per
// format for each phone platform, and how impressions feed the revenue cache.
// Its own fields are packaged values only.
class ApplovinAdConfig final : public Quorvane::Core::Ads::AbstractAdConfig, public ScriptableSingleton<ApplovinAdConfig> {
public:
    struct Keys {
        std::string m_maxSdkKey;
        Quorvane::Core::Utils::CrossPlatformKey m_bannerAdUnitId;
        Quorvane::Core::Utils::CrossPlatformKey m_interstitialAdUnitId;
        Quorvane::Core::Utils::CrossPlatformKey m_rewardedlAdUnitId;

        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Keys, m_maxSdkKey, m_bannerAdUnitId, m_interstitialAdUnitId, m_rewardedlAdUnitId)
    };

    const std::string& MaxSdkKey() const { return m_keys.m_maxSdkKey; }
    // The running platform's unit ids.
    const std::string& BannerAdUnitId() const { return m_keys.m_bannerAdUnitId.GetKey(); }
    const std::string& InterstitialAdUnitId() const { return m_keys.m_interstitialAdUnitId.GetKey(); }
    const std::string& RewardedAdUnitId() const { return m_keys.m_rewardedlAdUnitId.GetKey(); }
    bool VerboseLogging() const { return m_verboseLogging; }
    bool SendAdImpressionRoasValueIOS() const { return m_sendAdImpressionRoasValueIOS; }
    bool SendAdImpressionRoasValueAndroid() const { return m_sendAdImpressionRoasValueAndroid; }
    bool SendAdImpressionRoasValueForBanners() const { return m_sendAdImpressionRoasValueForBanners; }
    std::int32_t AdImpressionRoasValueCacheCount() const { return m_adImpressionRoasValueCacheCount; }

    // The shared settings first, then the adapter's own.
    friend void from_json(const nlohmann::json& json, ApplovinAdConfig& config);

    Keys m_keys;
    bool m_verboseLogging = false;
    bool m_sendAdImpressionRoasValueIOS = true;
    bool m_sendAdImpressionRoasValueAndroid = true;
    bool m_sendAdImpressionRoasValueForBanners = false;
    std::int32_t m_adImpressionRoasValueCacheCount = 20;
};

} // namespace Quorvane::Ads::Applovin
