/*
 * Pairs this record's advert settings with their remote configuration keys, giving the numeric
 * ones a permitted range and the banner position its table of named members.
 */
#include "game/ads/AbstractAdConfig.h"

#include "game/core/FirebaseRemoteField.h"

namespace Quorvane::Core::Ads {

using namespace Modules::Core::Scripts::RemoteConfigs;

namespace {
// Seconds an advert may take to load: an hour at most.
constexpr RemoteRange<float> kTimeout{0, 3600};
} // namespace

void AbstractAdConfig::AddRemoteFields(RemoteFieldList& fields)
{
    // This override hides the base version, so whatever fields the base contributes reach the list
    // only through this call.
    RemoteConfig::AddRemoteFields(fields);
    fields.emplace_back("m_resetIntersAfterRewardVideo", m_resetIntersAfterRewardVideo,
                        RemoteBoolField("reset_inters_cooldown_after_reward_video", false));
    // Both load timeouts share kTimeout, so changing that range moves the limit of the two
    // together.
    fields.emplace_back("m_adsInterLoadTimeout", m_adsInterLoadTimeout, RemoteFloatField("ads_inter_load_timeout", kTimeout, false));
    fields.emplace_back("m_adsBannerLoadTimeout", m_adsBannerLoadTimeout, RemoteFloatField("ads_banner_load_timeout", kTimeout, false));
    fields.emplace_back("m_enabledInterNeededEvent", m_enabledInterNeededEvent, RemoteBoolField("enabled_inter_needed_event", false));
    fields.emplace_back("m_interstitialReloadTimeoutSec", m_interstitialReloadTimeoutSec,
                        RemoteIntField("interstitial_reload_timeout", {0, 3600}, false));
    // A count rather than a time, so it has its own bound of 10,000 instead of the 3600 used for
    // the timeouts.
    fields.emplace_back("m_interstitialReloadMaxAttempts", m_interstitialReloadMaxAttempts,
                        RemoteIntField("interstitial_reload_max_attempts", {0, 10'000}, false));
    fields.emplace_back("m_enableBannerOnStart", m_enableBannerOnStart, RemoteBoolField("enable_banner_on_start", false));
    fields.emplace_back("m_bannerPosition", m_bannerPosition,
                        RemoteEnumField<Quorvane::Core::Ads::BannerPosition>("banner_position", BannerPositionMembers(), false));
}

} // namespace Quorvane::Core::Ads
