#pragma once

#include "game/ads/InterstitialPlacement.h"
#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Which edge the game keeps for its banner (the ad core has a namesake of its own).
enum class BannerPosition : std::int32_t { Top = 0, Bottom = 1 };

// The game's advertising policy as authored (assets/Settings/AdsManagerSettings.json):
// the ad canvas it makes, its timings, and the interstitial placements that are on.
class AdsManagerSettings : public ScriptableSingleton<AdsManagerSettings> {
public:
    static const std::string& canvasAdsController() { return Instance()._canvasAdsController; }
    static float closeFullscreenAdsCooldown() { return Instance()._closeFullscreenAdsCooldown; }
    // Any value but Top is the bottom edge.
    static BannerPosition bannerPosition() { return Instance()._bannerPosition == BannerPosition::Top ? BannerPosition::Top : BannerPosition::Bottom; }
    static bool preloadRewardedVideo() { return Instance()._preloadRewardedVideo; }
    static float firstInterstitialCooldown() { return Instance()._firstInterstitialCooldown; }
    static float interstitialIdleTimeout() { return Instance()._interstitialIdleTimeout; }
    static float interstitialBgTimeout() { return Instance()._interstitialBgTimeout; }
    static float interstitialCooldown() { return Instance()._interstitialCooldown; }
    static float rewardedFreeCoinsCooldown() { return Instance()._rewardedFreeCoinsCooldown; }

    // The placements switched on, made anew on every call.
    static std::vector<InterstitialPlacement> ValidInterstitialPlacementsList();

    // Members the file leaves out keep their declared values.

    friend void from_json(const nlohmann::json& json, AdsManagerSettings& record);

private:
    std::string _canvasAdsController = "CanvasAds";
    float _closeFullscreenAdsCooldown = 5.0f;
    BannerPosition _bannerPosition = BannerPosition::Bottom;
    bool _preloadRewardedVideo = true;
    float _firstInterstitialCooldown = 5.0f;
    float _interstitialIdleTimeout = 60.0f;
    float _interstitialBgTimeout = 60.0f;
    float _interstitialCooldown = 60.0f;
    float _rewardedFreeCoinsCooldown = 60.0f;
    bool _gameAppIdle = false;
    bool _gameBgReturn = false;
    bool _returnToMain = false;
    bool _gameStart = false;
    bool _gameEnd = false;
    bool _gameResults = false;
    bool _settingsOpened = false;
    bool _settingsClosed = false;
    bool _shopOpened = false;
    bool _shopClosed = false;
    bool _powerupPopupClosed = false;
    bool _leaguePopupClosed = false;
};
