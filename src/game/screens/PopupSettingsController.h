#pragma once

#include "game/ads/InterstitialPlacement.h"
#include "game/progress/SettingsSaves.h"
#include "game/screens/PopupScaleController.h"

#include <functional>
#include <string>

class SwitcherController;
namespace Engine {
class Label;
}

// The player's switches (sound, haptics, reminders, less motion), the theme and the text
// size (a tap on their row moves to the next choice), the rating, contact and
// terms pages, and, opened from a level, home and restart. Its opening and
// closing are moments at which an interstitial may come first.
class PopupSettingsController : public Engine::ComponentOf<PopupSettingsController, PopupScaleController> {
public:
    enum class CloseAction { Undefined = 0, Home = 1, Restart = 2 };
    // Above every popup while it gives way to the restarted level.
    static constexpr int kRestartSortingOrder = 401;

    static void Register(Engine::ComponentRegistry& registry);

    // One argument: whether the home and restart buttons show.
    void InitializeContent(const PopupArgs& args) override;
    void AnimateAppearance() override;
    void DidDisappear() override;

    void BtnMusicPressed();
    void BtnSoundPressed();
    void BtnHapticPressed();
    void BtnNotificationsPressed();
    void BtnReduceMotionPressed();
    void BtnThemePressed();
    void BtnTextSizePressed();
    void BtnTermsPressed();
    void BtnContactUsPressed();
    void BtnRateUsPressed();
    void BtnHomePressed();
    void BtnRestartPressed();

    // What the rows show, for the driver.
    const SwitcherController* musicSwitcher() const { return _musicSwitcher; }
    const SwitcherController* soundSwitcher() const { return _soundSwitcher; }
    const SwitcherController* hapticSwitcher() const { return _hapticSwitcher; }
    const SwitcherController* notificationsSwitcher() const { return _notificationsSwitcher; }
    const SwitcherController* reduceMotionSwitcher() const { return _reduceMotionSwitcher; }
    // The theme's and the text size's rows as they read ("Dark", "Larger").
    std::string themeShown() const;
    std::string textSizeShown() const;
    bool musicRowShown() const;
    bool hapticRowShown() const;
    bool actionButtonsShown() const;
    CloseAction closeAction() const { return _closeAction; }

    void OnEnable() override;
    void Update() override;

private:
    // Flips one of the player's mute settings, lets its controller follow and redraws its switch.
    static void ToggleMute(bool SettingsSaves::*mute, SwitcherController* switcher, const std::function<void(bool)>& follow);
    void RefreshRows();
    void RedrawNotifications(bool animated);
    // In the system browser when the device is online; otherwise the no-internet alert.
    void OpenPage(const std::string& address);
    // Gives the ads manager its chance, then runs `next` once no full-screen advert shows.
    void AfterInterstitial(InterstitialPlacement placement, std::function<void()> next);

    ButtonExt* _btnMusic = nullptr;
    ButtonExt* _btnSound = nullptr;
    ButtonExt* _btnHaptic = nullptr;
    ButtonExt* _btnNotifications = nullptr;
    ButtonExt* _btnReduceMotion = nullptr;
    ButtonExt* _btnTheme = nullptr;
    ButtonExt* _btnTextSize = nullptr;
    Engine::Label* _themeValue = nullptr;
    Engine::Label* _textSizeValue = nullptr;
    ButtonExt* _btnTerms = nullptr;
    ButtonExt* _btnContactUs = nullptr;
    ButtonExt* _btnRateUs = nullptr;
    ButtonExt* _btnHome = nullptr;
    ButtonExt* _btnRestart = nullptr;
    Engine::SceneObject* _blockActionButtons = nullptr;
    SwitcherController* _musicSwitcher = nullptr;
    SwitcherController* _soundSwitcher = nullptr;
    SwitcherController* _hapticSwitcher = nullptr;
    SwitcherController* _notificationsSwitcher = nullptr;
    SwitcherController* _reduceMotionSwitcher = nullptr;
    CloseAction _closeAction = CloseAction::Undefined;
    std::function<void()> _afterAdvert;
};
