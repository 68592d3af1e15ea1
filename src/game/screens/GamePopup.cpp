/*
 * Turns a popup's value into its text name through a plain switch.
 */
#include "game/screens/GamePopup.h"

std::string_view NameOf(GamePopup popup)
{
    // There is no default case, so a compiler can warn when a new popup lacks a name. A number
    // cast from outside the enum falls through to "Unknown".
    switch (popup) {
    case GamePopup::CheatMenu: return "CheatMenu";
    case GamePopup::AlertMessage: return "AlertMessage";
    case GamePopup::NoInternet: return "NoInternet";
    case GamePopup::Settings: return "Settings";
    case GamePopup::LevelInfo: return "LevelInfo";
    case GamePopup::Revive: return "Revive";
    case GamePopup::MoreLives: return "MoreLives";
    case GamePopup::LevelCompleted: return "LevelCompleted";
    case GamePopup::Statistics: return "Statistics";
    case GamePopup::UserProfile: return "UserProfile";
    case GamePopup::Shop: return "Shop";
    case GamePopup::HowToPlay: return "HowToPlay";
    case GamePopup::DailyChallenge: return "DailyChallenge";
    }
    return "Unknown";
}
