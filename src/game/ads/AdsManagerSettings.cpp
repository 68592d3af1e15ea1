/*
 * Turns the separate placement switches into one list of those that are on, in the order of the
 * table.
 */
#include "game/ads/AdsManagerSettings.h"

#include <utility>

std::vector<InterstitialPlacement> AdsManagerSettings::ValidInterstitialPlacementsList()
{
    const AdsManagerSettings& settings = Instance();
    // A placement without a row here can never be in the result, and AdsManager then refuses it;
    // Default is let through there without the list. A new placement needs a field, a row and an
    // entry in the JSON macro.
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
    // Empty when no switch is on, as with the defaults.
    return valid;
}
