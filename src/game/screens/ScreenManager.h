#pragma once

#include "game/ads/RewardedPlacement.h"
#include "game/core/Singleton.h"
#include "game/core/StatusCode.h"
#include "game/screens/GamePopup.h"
#include "game/screens/GameScreen.h"
#include "game/screens/PopupController.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Component;
}

class GlyphicaLevel;
class ScreenController;
class ScreenOverlay;

// What the player sees: one screen at a time and a stack of popups above it,
// all made from the templates of ScreensData. Screens switch behind a fade and
// give the ads manager its chance at an interstitial; popups open by type,
// keep their drawing order, and the back key goes to the last one opened (or
// to the screen when none is open).
class ScreenManager : public Singleton<ScreenManager> {
public:
    static constexpr float kFadeTime = 0.2f;
    // A popup opened as the list's n-th entry draws at n + kPopupOrderBase, and above every open one.
    static constexpr int kPopupOrderBase = 10;

    GameScreen activeScreenType() const;
    ScreenController* activeScreen() const { return _activeScreen; }
    bool hasPopupOnScreen() const { return !_popupsList.empty(); }
    // Open popups, in the order they were opened.
    const std::vector<PopupController*>& popups() const { return _popupsList; }

    // Animated: behind the overlay's fade. Not animated: the switch runs at once.
    void SwitchScreen(GameScreen screen, bool animated);
    void SwitchScreen(GameScreen screen) { SwitchScreen(screen, false); }
    // The look changed: the screen and the open popups are built again from their
    // templates, in the same order and with the same arguments, shown at rest.
    void Rebuild();

    // The popup made, or nullptr (a popup the game has no template for, or one that is refused).
    PopupController* ShowPopup(GamePopup popup, const PopupArgs& args = {});
    // The game has a view for this popup.
    static bool HasPopupTemplate(GamePopup popup);
    bool IsPopupOnScreen(GamePopup popup) const;
    void ProcessPopupOpening(PopupController&) {}
    // A closing popup leaves the list; the others are renumbered 10, 20, 30, ...
    void ProcessPopupClosing(PopupController& popup);
    // A popup or screen destroyed without closing is dropped silently.
    void Forget(const PopupController& popup);
    void Forget(const ScreenController& screen);

    PopupController* ShowCheatPopup();
    PopupController* ShowAlert(StatusCode code);
    PopupController* ShowAlert(const std::string& header, const std::string& text);
    PopupController* ShowSettings(bool actionButtons);
    PopupController* ShowLevelInfo(float value);
    PopupController* ShowRevive();
    PopupController* ShowHowToPlay();
    // `forRestart`: the player has a life, one too few to restart the level.
    PopupController* ShowMoreLives(bool showAvatar, bool forRestart = false);
    // `levelNumber` is the number shown; none shows the saves' position.
    PopupController* ShowLevelCompleted(const GlyphicaLevel& levelData, int levelTime, std::optional<int> levelNumber = std::nullopt);
    PopupController* ShowUserProfile();
    PopupController* ShowShop();
    PopupController* ShowStatistics();
    PopupController* ShowDailyChallenge();
    // True with a life to spend on a level; otherwise the more-lives popup opens.
    bool CheckLivesToPlay();
    PopupController* ShowCollection() { return nullptr; }

    // Asks the ads manager for a rewarded video; a refusal is shown as its alert.
    StatusCode ShowRewardedVideo(RewardedPlacement placement, std::function<void()> onReward);

    // The back key, whoever heard it.
    void BackPressed();

    // Listens to its screens and popups: the back key, a popup closing, one destroyed.
    void OnEnable() override;
    void Update() override;

    // "63.5" for 63.46: one decimal, the same on every device.
    static std::string OneDecimal(float value);

private:
    struct PendingSwitch {
        GameScreen screen = GameScreen::Undefined;
        ScreenOverlay* overlay = nullptr;
    };

    void RunSwitch(GameScreen screen, ScreenOverlay* overlay);
    void Replace(const PendingSwitch& pending);

    ScreenController* _activeScreen = nullptr;
    std::vector<PopupController*> _popupsList;
    // Switches waiting for a full-screen advert to end.
    std::vector<PendingSwitch> _waiting;
};
