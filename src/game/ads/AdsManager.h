#pragma once

#include "engine/Event.h"
#include "engine/Subscription.h"
#include "game/ads/AdsManagerSettings.h"
#include "game/ads/AdsType.h"
#include "game/ads/InterstitialPlacement.h"
#include "game/ads/RewardedPlacement.h"
#include "game/core/Singleton.h"
#include "game/core/StatusCode.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane::Core::Ads {
class IAds;
}
namespace Platform {
class INetworkReachability;
}
class CanvasAdsController;

// The game's advertising policy over the ad core. An interstitial comes only
// when the game manager's rule allows it, its placement is switched on, and
// the game's own cooldown since the last full-screen advert has run out; the
// idle timer and the return from the background ask for one. A rewarded
// video's reward reaches the caller only once the advert has gone. Every
// full-screen advert is announced before and after (the game manager saves,
// mutes and hides the banner around it), and covered by the ad canvas from the
// request until the advert is up. Until Initialize finds the ad core, every
// request is refused as not initialised.
class AdsManager : public Singleton<AdsManager> {
public:
    using IsInterstitialsEnabledDelegate = std::function<bool()>;
    using IsBannersEnabledDelegate = std::function<bool()>;
    using RewardReceived = std::function<void()>;

    // The debug switch (a plain preference, 1 for on) that removes interstitials and the banner.
    static constexpr const char* kAdsDisabledKey = "adsDisabled";
    static constexpr AdsType kRemovedByDebugSwitch = AdsType::Interstitial | AdsType::Banner;

    // Raised around every full-screen advert with its kind.
    static inline Engine::Event<AdsType> OnFullscreenAdStarted{Engine::kClassWide};
    static inline Engine::Event<AdsType> OnFullscreenAdFinished{Engine::kClassWide};
    // Raised when the banner shows at another edge than the layouts kept its room at.
    static inline Engine::Event<> OnBannerPositionChanged{Engine::kClassWide};
    // Raised by the testers' menu when its switch turned adverts off or on: the layouts that
    // leave room for a banner recompute it.
    static inline Engine::Event<> OnAdsStateSwitchedFromCheatMenu{Engine::kClassWide};

    void Initialize(AdsType types, IsInterstitialsEnabledDelegate isInterstitialsEnabledCallback,
                    IsBannersEnabledDelegate isBannersEnabledCallback);
    void EnableAdsTypes(AdsType types);
    void DisableAdsTypes(AdsType types);

    StatusCode TryToShowInterstitial(InterstitialPlacement placement);
    StatusCode TryToShowRewardedVideo(RewardedPlacement placement, RewardReceived rewardReceivedCallback);
    void ShowBanner();
    void HideBanner();
    // Shows the banner again after a full-screen advert hid it: the rules let it show before the
    // advert, so a popup opened since (the one the video was asked from) does not keep it away.
    void ReshowBanner();

    bool isInitialized() const { return _isInitialized; }
    // Virtual, so a test can stand in for a network that takes its time or shows an advert.
    virtual bool isInitializationInProgress() const { return _isInitializationInProgress; }
    virtual bool isFullScreenAdsShowing() const;
    bool isRewardedVideoAvailable() const;
    bool isInterstitialAvailable() const;
    static bool isTablet();
    // The share of the screen height a banner takes.
    static float bannerHeightFactor();
    // The edge the banner takes: where the ad network puts it (remote values may move it there),
    // or the authored one without an ad network.
    static BannerPosition bannerPosition();

    // What the policy holds now, for the driver's dump.
    AdsType enabledAdsTypes() const { return _enabledAdsTypes; }
    bool bannerDisplayOn() const { return _isBannerAdsInitialized; }
    // The game keeps the banner's space on screen now.
    bool bannerShown() const;
    // Seconds until the game's interstitial cooldown lets one through; 0 once it does.
    float interstitialCooldownLeft() const;
    float appIdleTime() const { return _appIdleTime; }
    InterstitialPlacement interstitialPlacement() const { return _interstitialPlacement; }
    RewardedPlacement rewardedPlacement() const { return _rewardedPlacement; }
    const CanvasAdsController* canvas() const { return _canvasAdsController; }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    bool IsInterstitialEnabled(InterstitialPlacement placement) const;
    bool IsRewardedEnabled(RewardedPlacement placement) const;
    // False when the core refused it.
    bool ShowInterstitial(InterstitialPlacement placement);
    void ShowRewardedVideo();
    void SwitchAdsTypes(std::string_view what, AdsType types, bool on);
    void InitializeBanner();
    // The ad layer, made under this object.
    void MakeCanvas();
    // The ad layer about to show something, in the current look.
    CanvasAdsController* Canvas();
    void RemoveBanner();
    // Logs why not when the manager or its banner display is off.
    bool BannerSwitchedOn() const;
    // Unless a full-screen advert is up.
    void DisplayBanner();
    void ProcessFullscreenShow(AdsType type);
    void ProcessFullscreenClose(AdsType type, StatusCode status);
    void ProcessVideoReward();
    void UpdateIdleTimer(float deltaTime);
    void AppStateChanged(bool active);
    void CanvasAdsController_OnClosedManually(AdsType type);
    void ReportVideoAdsWatch(const char* type, std::string_view placement, const char* result) const;
    static void DebugLog(std::string_view message);

    IsInterstitialsEnabledDelegate _isInterstitialsEnabledCallback;
    IsBannersEnabledDelegate _isBannersEnabledCallback;
    bool _isInitialized = false;
    Quorvane::Core::Ads::IAds* _ads = nullptr;
    const Platform::INetworkReachability* _reachability = nullptr;
    AdsType _enabledAdsTypes = AdsType::Undefined;
    bool _isInitializationInProgress = false;
    InterstitialPlacement _interstitialPlacement = InterstitialPlacement::Default;
    RewardedPlacement _rewardedPlacement = RewardedPlacement::Default;
    bool _rewardReceived = false;
    RewardReceived _rewardReceivedCallback;
    bool _isBannerAdsInitialized = false;
    // The edge the layouts keep the banner's room at.
    BannerPosition _bannerRoomAt = BannerPosition::Bottom;
    float _appIdleTime = 0.0f;
    float _appDeactivationTimestamp = 0.0f;
    float _closeFullscreenAdTime = 0.0f;
    float _rewardFreeCoinsEarningTime = -3.4028235e38f;
    // Game time at the last frame, which the timers count from.
    float _lastUpdateTime = 0.0f;
    CanvasAdsController* _canvasAdsController = nullptr;
    std::uint64_t _canvasGeneration = 0; // the templates' generation it was made at
    // Granted rewards still to hand over, each once the advert has gone.
    int _pendingRewards = 0;
    // Full-screen closes so far and how the last one ended: tells a refusal within a request.
    int _fullscreenCloses = 0;
    StatusCode _lastCloseStatus = StatusCode::Success;
    // Held for the whole run.
    std::vector<Engine::Subscription> _subscriptions;
};
