#pragma once

#include "engine/Event.h"
#include "game/ads/AdType.h"
#include "game/analytics/core/AnalyticsStatus.h"

#include <functional>
#include <optional>
#include <string>

namespace Quorvane::Core::Ads {

// Full-screen and banner adverts, whatever network serves them. A rewarded
// video's callbacks each run at most once; refusals are reported through the
// error callback ("-1") or a false result, never thrown.
class IAds {
public:
    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(const std::string& error)>;

    virtual ~IAds() = default;

    Engine::Event<bool> EventRewardedVideoAvailabilityChanged;
    Engine::Event<> EventRewardedVideoAdShowFailed;
    Engine::Event<> EventRewardedVideoAdRequested;
    Engine::Event<> EventRewardedVideoAdStarted;
    Engine::Event<> EventRewardedVideoAdRewarded;
    Engine::Event<> EventRewardedVideoAdClicked;
    Engine::Event<> EventRewardedVideoAdCanceled;
    Engine::Event<> EventRewardedVideoAdClosed;
    Engine::Event<> EventInterstitialAdRequested;
    Engine::Event<> EventInterstitialAdClicked;
    Engine::Event<> EventInterstitialAdClosed;
    Engine::Event<> EventInterstitialAdShowFailed;
    Engine::Event<> EventBannerAdClicked;
    Engine::Event<> EventBannerLoaded;

    virtual bool IsSkipRewardedVideo() const = 0;
    virtual void SetIsSkipRewardedVideo(bool skip) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsSkipInterstitial() const = 0;
    virtual void SetIsSkipInterstitial(bool skip) = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    virtual bool IsBannerLoaded() const = 0;

    // `cooldownId` empty: the one cooldown of the type.
    virtual void TryShowRewardedVideo(Callback onClosed, Callback onFinishedSuccess, Callback onCanceled, ErrorCallback onError,
                                      const std::string& placement, const std::optional<std::string>& cooldownId) = 0;
    // True when the interstitial is being shown.
    virtual bool ShowInterstitial(Callback onClosed, ErrorCallback onError, const std::string& placement,
                                  const std::optional<std::string>& cooldownId) = 0;
    // True when a loaded banner was shown; otherwise a banner load starts.
    virtual bool DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    // Restarts the cooldown's waiting period.
    virtual void ClearCooldown(const std::optional<std::string>& cooldownId) = 0;
    virtual void ClearCooldowns(AdType type) = 0;
    // Ends the waiting period now.
    virtual void StopCooldown(const std::optional<std::string>& cooldownId) = 0;
    virtual void StopCooldowns(AdType type) = 0;
    virtual bool IsCooldownCompleted(const std::optional<std::string>& cooldownId) const = 0;
    [[deprecated("use ClearCooldowns(AdType::Inter)")]] virtual void ClearInterstitialTimer() = 0;
    [[deprecated("use StopCooldowns(AdType::Inter)")]] virtual void StopInterstitialCooldown() = 0;
    virtual void OnShareAdsDataValueSet(Platform::Analytics::AnalyticsStatus status) = 0;
};

} // namespace Quorvane::Core::Ads
