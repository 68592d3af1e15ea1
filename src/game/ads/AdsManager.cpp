#include "game/ads/AdsManager.h"

#include "engine/Runtime.h"
#include "game/device/DeviceInfo.h"
#include "game/ui/Log.h"

#include <string>

void AdsManager::DebugLog(std::string_view message) { Log::Green("[AdsManager] " + std::string(message)); }

void AdsManager::Initialize(AdsType, IsInterstitialsEnabledDelegate, IsBannersEnabledDelegate)
{
    // Without a network there is nothing to initialise, and nothing will ask the two rules.
    DebugLog("Initialize, isTablet: " + std::string(DeviceInfo::isTablet() ? "true" : "false") +
             "; no ad network is bound, adverts stay off");
}

StatusCode AdsManager::TryToShowInterstitial(InterstitialPlacement placement)
{
    DebugLog("SHOW INTERSTITIAL adsPlacement: " + std::string(NameOf(placement)));
    DebugLog("AdsManager is NOT initialized");
    return StatusCode::NotInitialized;
}

StatusCode AdsManager::TryToShowRewardedVideo(RewardedPlacement placement, RewardReceived)
{
    DebugLog("SHOW REWARDED VIDEO placement: " + std::string(NameOf(placement)));
    DebugLog("AdsManager is NOT initialized");
    return StatusCode::NotInitialized;
}

void AdsManager::ShowBanner()
{
    DebugLog("SHOW BANNER");
    DebugLog("AdsManager is NOT initialized");
}

void AdsManager::HideBanner()
{
    DebugLog("HIDE BANNER");
    DebugLog("AdsManager is NOT initialized");
}

float AdsManager::bannerHeightFactor()
{
    const float height = DeviceInfo::screenSize().y;
    if (height <= 0.0f)
        return 0.0f;
    return (DeviceInfo::isTablet() ? 90.0f : 50.0f) * DeviceInfo::density() / height;
}
