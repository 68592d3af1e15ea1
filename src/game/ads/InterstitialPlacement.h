#pragma once

#include <cstdint>
#include <string_view>

// Where an interstitial may be shown; the name is the placement text of the reports.
enum class InterstitialPlacement : std::int32_t {
    Undefined = -1,
    Default = 0,
    GameIdle = 1,
    BgReturn = 2,
    ReturnToMain = 3,
    GameStart = 4,
    GameEnd = 5,
    after_result_screen = 6,
    SettingsOpened = 7,
    SettingsClosed = 8,
    ShopOpened = 9,
    ShopClosed = 10,
    PowerupPopupClosed = 11,
    LeaguePopupClosed = 12,
};

std::string_view NameOf(InterstitialPlacement placement);
