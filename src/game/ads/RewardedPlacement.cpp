/*
 * Gives the text of each rewarded placement, for use in reports.
 */
#include "game/ads/RewardedPlacement.h"

std::string_view NameOf(RewardedPlacement placement)
{
    switch (placement) {
    case RewardedPlacement::Undefined: return "Undefined";
    case RewardedPlacement::Default: return "Default";
    case RewardedPlacement::FreeCoins: return "FreeCoins";
    case RewardedPlacement::FreeHint: return "FreeHint";
    case RewardedPlacement::get_lives: return "get_lives";
    case RewardedPlacement::revive_level: return "revive_level";
    case RewardedPlacement::OpenAvatar: return "OpenAvatar";
    }
    // Catches a number cast to the type that matches no enumerator, such as 6, so the function
    // returns text for it too.
    return "Undefined";
}
