#pragma once

#include "game/core/ScriptableSingleton.h"
#include "game/screens/GamePopup.h"
#include "game/screens/GameScreen.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// The catalogue of what the screen manager makes: the template of every
// popup, of the two screens, of the overlay that fades between screens and of
// the floating got-hints label (assets/Settings/ScreensData.json). An empty
// name means the game has no such view yet.
class ScreensData : public ScriptableSingleton<ScreensData> {
public:
    const std::string& popupCheatMenu() const { return _popupCheatMenu; }
    const std::string& popupAlertMessage() const { return _popupAlertMessage; }
    const std::string& popupNoInternet() const { return _popupNoInternet; }
    const std::string& popupSettings() const { return _popupSettings; }
    const std::string& popupLevelInfo() const { return _popupLevelInfo; }
    const std::string& popupRevive() const { return _popupRevive; }
    const std::string& popupMoreLives() const { return _popupMoreLives; }
    const std::string& popupLevelCompleted() const { return _popupLevelCompleted; }
    const std::string& popupStatistics() const { return _popupStatistics; }
    const std::string& popupUserProfile() const { return _popupUserProfile; }
    const std::string& popupShop() const { return _popupShop; }
    const std::string& popupHowToPlay() const { return _popupHowToPlay; }
    const std::string& popupDailyChallenge() const { return _popupDailyChallenge; }
    const std::string& screenMain() const { return _screenMain; }
    const std::string& screenGame() const { return _screenGame; }
    const std::string& screenOverlay() const { return _screenOverlay; }
    const std::string& gotHintsPopup() const { return _gotHintsPopup; }

    // The template of a popup type; empty for none.
    const std::string& TemplateOf(GamePopup popup) const;
    const std::string& TemplateOf(GameScreen screen) const;

private:
    friend void from_json(const nlohmann::json& json, ScreensData& data);

    // Every field by its key in the file; the popups first, in the order of GamePopup.
    struct Field {
        const char* key;
        std::string ScreensData::*member;
    };
    static const Field kFields[17];

    std::string _popupCheatMenu;
    std::string _popupAlertMessage = "PopupAlertMessage";
    std::string _popupNoInternet = "PopupNoInternet";
    std::string _popupSettings;
    std::string _popupLevelInfo = "PopupLevelInfo";
    std::string _popupRevive = "PopupRevive";
    std::string _popupMoreLives = "PopupMoreLives";
    std::string _popupLevelCompleted = "PopupLevelCompleted";
    std::string _popupStatistics;
    std::string _popupUserProfile;
    std::string _popupShop;
    std::string _popupHowToPlay;
    std::string _popupDailyChallenge;
    std::string _screenMain = "ScreenMain";
    std::string _screenGame = "ScreenGame";
    std::string _screenOverlay = "ScreenOverlay";
    std::string _gotHintsPopup = "GotHintsPopup";
};

// Names the file leaves out keep their defaults; a name that is not a text is logged and ignored.
void from_json(const nlohmann::json& json, ScreensData& data);
