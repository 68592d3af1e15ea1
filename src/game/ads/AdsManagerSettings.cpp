/*
 * Reads the advertising settings out of JSON and turns the switches of the single placements into
 * a list of those that are on. from_json fills a record key by key, with the declared default
 * where a key is absent. The list is worked out from the shared instance's flags at the time of
 * the call, so one kept by a caller does not follow later changes.
 */
#include "game/ads/AdsManagerSettings.h"

#include <nlohmann/json.hpp>

#include <utility>

std::vector<InterstitialPlacement> AdsManagerSettings::ValidInterstitialPlacementsList()
{
    const AdsManagerSettings& settings = Instance();
    // Ties each flag to its placement, and the order here is the order of the result. A new switch
    // needs a row here as well as a line in from_json. With only _gameStart and _shopClosed on,
    // the result is GameStart, ShopClosed; with none on, it is empty.
    const std::pair<bool, InterstitialPlacement> flags[] = {
        {settings._gameAppIdle, InterstitialPlacement::GameIdle},
        {settings._gameBgReturn, InterstitialPlacement::BgReturn},
        {settings._returnToMain, InterstitialPlacement::ReturnToMain},
        {settings._gameStart, InterstitialPlacement::GameStart},
        {settings._gameEnd, InterstitialPlacement::GameEnd},
        {settings._gameResults, InterstitialPlacement::after_result_screen},
        {settings._settingsOpened, InterstitialPlacement::SettingsOpened},
        {settings._settingsClosed, InterstitialPlacement::SettingsClosed},
        {settings._shopOpened, InterstitialPlacement::ShopOpened},
        {settings._shopClosed, InterstitialPlacement::ShopClosed},
        {settings._powerupPopupClosed, InterstitialPlacement::PowerupPopupClosed},
        {settings._leaguePopupClosed, InterstitialPlacement::LeaguePopupClosed},
    };
    std::vector<InterstitialPlacement> valid;
    for (const auto& [on, placement] : flags)
        if (on)
            valid.push_back(placement);
    return valid;
}

void from_json(const nlohmann::json& json, AdsManagerSettings& record)
{
    // Fallbacks come from a fresh object and not from the record, so a key left out resets a
    // record that was already filled. A key present with the wrong type, null included, makes
    // value() throw, and the members after it stay unread.
    const AdsManagerSettings defaults;
    record._canvasAdsController = json.value("_canvasAdsController", defaults._canvasAdsController);
    record._closeFullscreenAdsCooldown = json.value("_closeFullscreenAdsCooldown", defaults._closeFullscreenAdsCooldown);
    // A number outside the enum is kept as it is; bannerPosition() does the mapping to a real
    // edge.
    record._bannerPosition = json.value("_bannerPosition", defaults._bannerPosition);
    record._preloadRewardedVideo = json.value("_preloadRewardedVideo", defaults._preloadRewardedVideo);
    record._firstInterstitialCooldown = json.value("_firstInterstitialCooldown", defaults._firstInterstitialCooldown);
    record._interstitialIdleTimeout = json.value("_interstitialIdleTimeout", defaults._interstitialIdleTimeout);
    record._interstitialBgTimeout = json.value("_interstitialBgTimeout", defaults._interstitialBgTimeout);
    record._interstitialCooldown = json.value("_interstitialCooldown", defaults._interstitialCooldown);
    record._rewardedFreeCoinsCooldown = json.value("_rewardedFreeCoinsCooldown", defaults._rewardedFreeCoinsCooldown);
    record._gameAppIdle = json.value("_gameAppIdle", defaults._gameAppIdle);
    record._gameBgReturn = json.value("_gameBgReturn", defaults._gameBgReturn);
    record._returnToMain = json.value("_returnToMain", defaults._returnToMain);
    record._gameStart = json.value("_gameStart", defaults._gameStart);
    record._gameEnd = json.value("_gameEnd", defaults._gameEnd);
    record._gameResults = json.value("_gameResults", defaults._gameResults);
    record._settingsOpened = json.value("_settingsOpened", defaults._settingsOpened);
    record._settingsClosed = json.value("_settingsClosed", defaults._settingsClosed);
    record._shopOpened = json.value("_shopOpened", defaults._shopOpened);
    record._shopClosed = json.value("_shopClosed", defaults._shopClosed);
    record._powerupPopupClosed = json.value("_powerupPopupClosed", defaults._powerupPopupClosed);
    record._leaguePopupClosed = json.value("_leaguePopupClosed", defaults._leaguePopupClosed);
}
