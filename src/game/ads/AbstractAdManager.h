#pragma once

#include "engine/di/IInitializable.h"
#include "engine/rx/IDisposable.h"
#include "game/ads/AdCooldown.h"
#include "game/ads/IAds.h"
#include "game/analytics/core/AnalyticsStatus.h"

#include <map>
#include <optional>
#include <string>

namespace Engine {
class DiContainer;
}

namespace Quorvane::Core::Platform::Interfaces {
class IAnalytics;
}

namespace Quorvane::Core::Ads {

class AbstractAdConfig;
class IAdsStateChecker;

// What adverts need whatever network serves them: the cooldown table, the
// rewarded guard, the caller's callbacks (each run once, then dropped), the
// notifications and the analytics events of each advert's life. Loading and
// showing are the adapter's: it supplies the abstract operations and reports
// what its SDK did through the report operations below.
class AbstractAdManager : public IAds, public Engine::IInitializable, public Engine::Rx::IDisposable {
public:
    using AnalyticsStatus = Platform::Analytics::AnalyticsStatus;

    static constexpr const char* kRewardedFailEvent = "ad_rewarded_fail";
    static constexpr const char* kInterstitialFailEvent = "ad_interstitial_fail";
    static constexpr const char* kRewardedNotReady = "RewardedVideo is not ready";
    static constexpr const char* kInterstitialNotReady = "Interstitial is not ready";
    // The data-sharing status, when one is bound under this id.
    static constexpr const char* kSendStatusId = "Ads";

    // Subclasses with their own Inject call this one first.
    void Inject(Engine::DiContainer& container);
    // Builds the cooldown table, then hands over to the adapter.
    void Initialize() override;
    void Dispose() override {}

    Engine::Event<> EventInterstitialAdLoadFailed;

    bool IsSkipRewardedVideo() const override { return _isSkipRewardedVideo; }
    void SetIsSkipRewardedVideo(bool skip) override { _isSkipRewardedVideo = skip; }
    bool IsRewardedVideoAvailable() const override { return IsRewardedVideoReady(); }
    bool IsSkipInterstitial() const override { return _isSkipInterstitial; }
    void SetIsSkipInterstitial(bool skip) override { _isSkipInterstitial = skip; }
    bool IsInterstitialAvailable() const override { return IsInterstitialReady(); }
    bool IsBannerLoaded() const override { return m_isBannerLoaded; }
    bool IsShareAdsData() const;

    void TryShowRewardedVideo(Callback onClosed, Callback onFinishedSuccess, Callback onCanceled, ErrorCallback onError,
                              const std::string& placement, const std::optional<std::string>& cooldownId) override;
    bool ShowInterstitial(Callback onClosed, ErrorCallback onError, const std::string& placement,
                          const std::optional<std::string>& cooldownId) override;
    bool DisplayBanner() override;
    void ClearCooldown(const std::optional<std::string>& cooldownId) override;
    void ClearCooldowns(AdType type) override;
    void StopCooldown(const std::optional<std::string>& cooldownId) override;
    void StopCooldowns(AdType type) override;
    bool IsCooldownCompleted(const std::optional<std::string>& cooldownId) const override;
    void ClearInterstitialTimer() override { ClearCooldowns(AdType::Inter); }
    void StopInterstitialCooldown() override { StopCooldowns(AdType::Inter); }
    void OnShareAdsDataValueSet(AnalyticsStatus status) override;

    // "fail_reason" always, "placement" when there is one.
    void OnAdFailedEvent(const std::string& eventName, const std::string& errorCode, const std::string& placement);

    // The table, by id.
    const std::map<std::string, AdCooldown>& cooldowns() const { return m_cooldowns; }
    AnalyticsStatus SendStatus = AnalyticsStatus::Enabled;

    virtual std::string AdSystemName() const = 0;

protected:
    // The base raises EventRewardedVideoAdRequested; an override calls it first, then shows.
    virtual void ShowRewardedVideo();
    // The base raises EventInterstitialAdRequested; an override calls it first, then shows.
    virtual void OnShowInterstitial();
    virtual void ShowBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadBanner() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void OnInitialize() = 0;

    // What the adapter's SDK did.
    void RewardedVideoAvailabilityChangedEvent(bool isAvailable);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent();
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdShowFailedEvent(const std::string& errorCode);
    void InterstitialAdLoadFailedEvent();
    void InterstitialAdShowFailedEvent(const std::string& errorCode);
    void CallEventInterstitialAdShowFailed();
    void InterstitialAdClosedEvent();
    void InterstitialAdReadyEvent();
    void InterstitialAdClickedEvent();
    void BannerAdLoadedEvent();
    void BannerAdClickedEvent();
    void BannerAdLoadFailedEvent(const std::string& errorCode);

    const AbstractAdConfig* m_adsConfig = nullptr;
    Platform::Interfaces::IAnalytics* m_analytics = nullptr;
    IAdsStateChecker* m_adsStateChecker = nullptr;
    std::string m_placement;
    bool m_isBannerLoaded = false;
    std::string m_currentCooldown;
    int m_interstitialReloadAttempts = 0;

private:
    // With an id: that cooldown, when it is of `type`; without: the only one of `type`.
    AdCooldown* GetAdCooldown(AdType type, const std::optional<std::string>& cooldownId);
    void RestartCurrentCooldown();
    void ReloadInterstitial();
    void SendEvent(const std::string& eventName, const std::string& placement);

    bool m_rewardedVideoAdRewarded = false;
    Callback m_onRewardedVideoAdClosedCommonAction;
    Callback m_onRewardedVideoAdFinishedSuccessAction;
    Callback m_onRewardedVideoAdCanceledAction;
    ErrorCallback m_onRewardedVideoAdErrorAction;
    Callback m_onInterstitialAdClosedCommonAction;
    ErrorCallback m_onInterstitialAdErrorAction;
    Engine::Rx::Subscription m_interReload;
    bool _isSkipRewardedVideo = false;
    bool _isSkipInterstitial = false;
    std::map<std::string, AdCooldown> m_cooldowns;
};

} // namespace Quorvane::Core::Ads
