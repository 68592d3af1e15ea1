/*
 * Gives the text of each interstitial placement, for use in reports.
 */
#include "game/ads/InterstitialPlacement.h"

std::string_view NameOf(InterstitialPlacement placement)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points out a
    // placement added without a name.
    switch (placement) {
    case InterstitialPlacement::Undefined: return "Undefined";
    case InterstitialPlacement::Default: return "Default";
    case InterstitialPlacement::GameIdle: return "GameIdle";
    case InterstitialPlacement::BgReturn: return "BgReturn";
    case InterstitialPlacement::ReturnToMain: return "ReturnToMain";
    case InterstitialPlacement::GameStart: return "GameStart";
    case InterstitialPlacement::GameEnd: return "GameEnd";
    case InterstitialPlacement::after_result_screen: return "after_result_screen";
    case InterstitialPlacement::SettingsOpened: return "SettingsOpened";
    case InterstitialPlacement::SettingsClosed: return "SettingsClosed";
    case InterstitialPlacement::ShopOpened: return "ShopOpened";
    case InterstitialPlacement::ShopClosed: return "ShopClosed";
    case InterstitialPlacement::PowerupPopupClosed: return "PowerupPopupClosed";
    case InterstitialPlacement::LeaguePopupClosed: return "LeaguePopupClosed";
    }
    // Reached only by a number outside the enumerators, such as 13 cast to the type. The views
    // point at string literals, so they stay valid for the whole run.
    return "Undefined";
}
