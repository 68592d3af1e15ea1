#pragma once

#include "engine/Event.h"
#include "game/ads/AdsType.h"
#include "game/ads/InterstitialPlacement.h"
#include "game/ads/RewardedPlacement.h"
#include "game/core/Singleton.h"
#include "game/screens/StatusCode.h"

#include <functional>
#include <string_view>

// The game's advertising policy. This build has no ad network behind it, so
// the manager never becomes initialised: rewarded requests answer
// NotInitialized (the player sees the "something went wrong" alert),
// interstitials and banners never show, and no full-screen advert ever starts.
// The callers already go through it, so adverts arrive without touching them.
class AdsManager : public Singleton<AdsManager> {
public:
    using IsInterstitialsEnabledDelegate = std::function<bool()>;
    using IsBannersEnabledDelegate = std::function<bool()>;
    using RewardReceived = std::function<void()>;

    // Raised around every full-screen advert with its kind.
    static inline Engine::Event<AdsType> OnFullscreenAdStarted{Engine::kClassWide};
    static inline Engine::Event<AdsType> OnFullscreenAdFinished{Engine::kClassWide};

    void Initialize(AdsType types, IsInterstitialsEnabledDelegate isInterstitialsEnabledCallback,
                    IsBannersEnabledDelegate isBannersEnabledCallback);

    StatusCode TryToShowInterstitial(InterstitialPlacement placement);
    StatusCode TryToShowRewardedVideo(RewardedPlacement placement, RewardReceived rewardReceivedCallback);
    void ShowBanner();
    void HideBanner();

    bool isInitialized() const { return false; }
    // Virtual, so a test can stand in for a network that takes its time or shows an advert.
    virtual bool isInitializationInProgress() const { return false; }
    virtual bool isFullScreenAdsShowing() const { return false; }
    // The share of the screen height a banner takes.
    static float bannerHeightFactor();

private:
    static void DebugLog(std::string_view message);
};
