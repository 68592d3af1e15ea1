/*
 * Holds the advert settings as plain members with packaged defaults, read through getters and
 * loaded from JSON by macro-generated functions. AddRemoteFields offers the scalar settings for
 * remote override, while the cooldown list comes in with the JSON.
 */
#pragma once

#include "game/ads/AdCooldownConfig.h"
#include "game/ads/BannerPosition.h"
#include "game/core/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace Quorvane::Core::Ads {

// The advertising settings that remote configuration can retune, and the
// packaged cooldowns (one per kind of advert). The network adapter's own
// settings record derives from it.
class AbstractAdConfig : public Modules::Core::Scripts::RemoteConfigs::RemoteConfig {
public:
    bool ResetIntersAfterRewardVideo() const { return m_resetIntersAfterRewardVideo; }
    float AdsInterLoadTimeout() const { return m_adsInterLoadTimeout; }
    float AdsBannerLoadTimeout() const { return m_adsBannerLoadTimeout; }
    bool EnabledInterNeededEvent() const { return m_enabledInterNeededEvent; }
    std::int32_t InterstitialReloadTimeoutSec() const { return m_interstitialReloadTimeoutSec; }
    std::int32_t IntersitialReloadMaxAttempts() const { return m_interstitialReloadMaxAttempts; }
    bool EnableBannerOnStart() const { return m_enableBannerOnStart; }
    Quorvane::Core::Ads::BannerPosition BannerPosition() const { return m_bannerPosition; }
    const std::vector<AdCooldownConfig>& CooldownConfigs() const { return m_cooldownConfigs; }
    // AbstractAdManager reads this list when it fills its cooldown table, so an entry added after
    // that gets no cooldown there.
    std::vector<AdCooldownConfig>& CooldownConfigs() { return m_cooldownConfigs; }

    void AddRemoteFields(Modules::Core::Scripts::RemoteConfigs::RemoteFieldList& fields) override;

    // The JSON keys are the member names, so renaming a member changes the stored format. A key
    // missing on load gives the value of a default-constructed object, not the one held before, so
    // the class must stay default-constructible.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AbstractAdConfig, m_resetIntersAfterRewardVideo, m_adsInterLoadTimeout, m_adsBannerLoadTimeout,
                                                m_enabledInterNeededEvent, m_interstitialReloadTimeoutSec, m_interstitialReloadMaxAttempts,
                                                m_enableBannerOnStart, m_bannerPosition, m_cooldownConfigs)

private:
    bool m_resetIntersAfterRewardVideo = true;
    float m_adsInterLoadTimeout = 10.0f;
    float m_adsBannerLoadTimeout = 10.0f;
    bool m_enabledInterNeededEvent = false;
    std::int32_t m_interstitialReloadTimeoutSec = 5;
    // With 5 seconds before each retry, 100 retries spend 500 seconds waiting, load times aside.
    std::int32_t m_interstitialReloadMaxAttempts = 100;
    bool m_enableBannerOnStart = false;
    Quorvane::Core::Ads::BannerPosition m_bannerPosition = Quorvane::Core::Ads::BannerPosition::Bottom;
    std::vector<AdCooldownConfig> m_cooldownConfigs;
};

} // namespace Quorvane::Core::Ads
