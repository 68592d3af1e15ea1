/*
 * Shows the settings rows and applies each press to the saves or the manager behind it.
 * RefreshRows draws the rows from the current values; the press handlers change a value and redraw
 * their own switch or, for theme and text size, all the rows. Opening and closing both pass
 * through AfterInterstitial, which keeps the next step in _afterAdvert until Update finds no
 * full-screen advert showing. Home leaves for the main screen after the popup has gone, while a
 * restart begins its switch at once.
 */
#include "game/screens/PopupSettingsController.h"

#include "game/level/LevelSession.h"
#include "game/screens/ScreenGameController.h"

#include "engine/Logger.h"
#include "engine/SceneObject.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsManager.h"
#include "game/device/ContactUsSettings.h"
#include "game/device/HapticController.h"
#include "game/device/MusicController.h"
#include "game/device/NotificationsManager.h"
#include "game/device/RateUsSettings.h"
#include "game/device/SoundController.h"
#include "game/device/TermsAndPrivacySettings.h"
#include "game/progress/SavesManager.h"
#include "game/screens/PopupMoreLivesController.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/ThemeManager.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/SwitcherController.h"
#include "platform/IBrowser.h"
#include "platform/INetworkReachability.h"

#include <iterator>

void PopupSettingsController::Register(Engine::ComponentRegistry& registry)
{
    using Self = PopupSettingsController;
    auto type = registry.Add<PopupSettingsController>("PopupSettingsController");
    ScaleProperties(type)
        .Reference("btnMusic", &Self::_btnMusic)
        .Reference("btnSound", &Self::_btnSound)
        .Reference("btnHaptic", &Self::_btnHaptic)
        .Reference("btnNotifications", &Self::_btnNotifications)
        .Reference("btnReduceMotion", &Self::_btnReduceMotion)
        .Reference("btnTheme", &Self::_btnTheme)
        .Reference("btnTextSize", &Self::_btnTextSize)
        .Reference("themeValue", &Self::_themeValue)
        .Reference("textSizeValue", &Self::_textSizeValue)
        .Reference("btnTerms", &Self::_btnTerms)
        .Reference("btnContactUs", &Self::_btnContactUs)
        .Reference("btnRateUs", &Self::_btnRateUs)
        .Reference("btnHome", &Self::_btnHome)
        .Reference("btnRestart", &Self::_btnRestart)
        .Reference("blockActionButtons", &Self::_blockActionButtons)
        .Reference("musicSwitcher", &Self::_musicSwitcher)
        .Reference("soundSwitcher", &Self::_soundSwitcher)
        .Reference("hapticSwitcher", &Self::_hapticSwitcher)
        .Reference("notificationsSwitcher", &Self::_notificationsSwitcher)
        .Reference("reduceMotionSwitcher", &Self::_reduceMotionSwitcher);
}

void PopupSettingsController::OnEnable()
{
    PopupScaleController::OnEnable();
    OnClick(_btnMusic, &PopupSettingsController::BtnMusicPressed);
    OnClick(_btnSound, &PopupSettingsController::BtnSoundPressed);
    OnClick(_btnHaptic, &PopupSettingsController::BtnHapticPressed);
    OnClick(_btnNotifications, &PopupSettingsController::BtnNotificationsPressed);
    OnClick(_btnReduceMotion, &PopupSettingsController::BtnReduceMotionPressed);
    OnClick(_btnTheme, &PopupSettingsController::BtnThemePressed);
    OnClick(_btnTextSize, &PopupSettingsController::BtnTextSizePressed);
    OnClick(_btnTerms, &PopupSettingsController::BtnTermsPressed);
    OnClick(_btnContactUs, &PopupSettingsController::BtnContactUsPressed);
    OnClick(_btnRateUs, &PopupSettingsController::BtnRateUsPressed);
    OnClick(_btnHome, &PopupSettingsController::BtnHomePressed);
    OnClick(_btnRestart, &PopupSettingsController::BtnRestartPressed);
    // A permission change may come later than the press that asked for it, and this redraws the
    // switch when it does.
    NotificationsManager::OnNotificationsStateChanged.Subscribe(*this, [this] { RedrawNotifications(true); });
    // Drawn on each enable, so values changed while the popup was inactive are picked up.
    RefreshRows();
}

void PopupSettingsController::InitializeContent(const PopupArgs& args)
{
    PopupScaleController::InitializeContent(args);
    // Unless the first argument is a true bool, the action buttons are hidden.
    const bool* actionButtons = args.empty() ? nullptr : std::any_cast<bool>(&args[0]);
    if (_blockActionButtons)
        _blockActionButtons->SetActive(actionButtons && *actionButtons);
}

bool PopupSettingsController::musicRowShown() const { return _btnMusic && _btnMusic->gameObject().activeSelf(); }
bool PopupSettingsController::hapticRowShown() const { return _btnHaptic && _btnHaptic->gameObject().activeSelf(); }
bool PopupSettingsController::actionButtonsShown() const { return _blockActionButtons && _blockActionButtons->activeSelf(); }

void PopupSettingsController::RefreshRows()
{
    // Music follows its own setting, which nothing here changes.
    if (_btnMusic)
        _btnMusic->gameObject().SetActive(false);
    // The haptic row is shown only where haptics are available. Row visibility is settled before
    // the saves are looked up, so it holds without them too.
    const HapticController* haptics = HapticController::Instance();
    if (_btnHaptic)
        _btnHaptic->gameObject().SetActive(haptics && haptics->available());
    const SettingsSaves* settings = SavesManager::settingsSaves();
    if (!settings)
        return;
    // The saves keep mutes while the switches show what is on, hence the negation here and below;
    // reduceMotion already means on and is passed as it is. These calls set the switches without
    // animation.
    if (_musicSwitcher)
        _musicSwitcher->Switch(!settings->muteMusic, false);
    if (_soundSwitcher)
        _soundSwitcher->Switch(!settings->muteSound, false);
    if (_hapticSwitcher)
        _hapticSwitcher->Switch(!settings->muteHaptic, false);
    if (_reduceMotionSwitcher)
        _reduceMotionSwitcher->Switch(settings->reduceMotion, false);
    RedrawNotifications(false);
    if (_themeValue)
        _themeValue->SetText(themeShown());
    if (_textSizeValue)
        _textSizeValue->SetText(textSizeShown());
}

namespace {
using Theme = ThemeManager::Theme;
using TextSize = ThemeManager::TextSize;
// As the rows read them, in the order of the choices.
constexpr const char* kThemeNames[] = {"System", "Light", "Dark"};
constexpr const char* kTextSizeNames[] = {"Normal", "Large", "Larger"};
} // namespace

std::string PopupSettingsController::themeShown() const
{
    const ThemeManager* themes = ThemeManager::Instance();
    // The enum value is the index, so the values have to run from zero without gaps, and a new
    // theme needs its name in kThemeNames. With no manager the row reads System.
    return kThemeNames[static_cast<int>(themes ? themes->theme() : Theme::System)];
}

std::string PopupSettingsController::textSizeShown() const
{
    const ThemeManager* themes = ThemeManager::Instance();
    return kTextSizeNames[static_cast<int>(themes ? themes->textSize() : TextSize::Normal)];
}

// System, Light, Dark and round again. The popup itself is built again in the new look.
void PopupSettingsController::BtnThemePressed()
{
    // The number of names sets the length of the round: Dark is 2, and 2 + 1 modulo 3 gives 0,
    // which is System. A choice added without a name would be passed over.
    if (ThemeManager* themes = ThemeManager::Instance())
        themes->SetTheme(static_cast<Theme>((static_cast<int>(themes->theme()) + 1) % std::size(kThemeNames)));
    RefreshRows();
}

// Normal, Large, Larger and round again.
void PopupSettingsController::BtnTextSizePressed()
{
    // The same round as for the theme: Larger is 2 and goes back to 0, Normal.
    if (ThemeManager* themes = ThemeManager::Instance())
        themes->SetTextSize(static_cast<TextSize>((static_cast<int>(themes->textSize()) + 1) % std::size(kTextSizeNames)));
    RefreshRows();
}

void PopupSettingsController::RedrawNotifications(bool animated)
{
    const SettingsSaves* settings = SavesManager::settingsSaves();
    const NotificationsManager* notifications = NotificationsManager::Instance();
    // On needs both the permission and the player's own setting, so a muted row stays off even
    // when notifications are permitted.
    if (_notificationsSwitcher && settings)
        _notificationsSwitcher->Switch(notifications && notifications->notificationsEnabled() && !settings->muteNotifications, animated);
}

void PopupSettingsController::ToggleMute(bool SettingsSaves::*mute, SwitcherController* switcher, const std::function<void(bool)>& follow)
{
    SettingsSaves* settings = SavesManager::settingsSaves();
    if (!settings)
        return;
    // A reference into the saves, so the flip lands there. If muteSound was false it becomes true,
    // the sound controller is told true, and the switch goes to off.
    bool& muted = settings->*mute;
    muted = !muted;
    // Called without a check, so `follow` has to hold a function; an empty one would throw.
    follow(muted);
    if (switcher)
        switcher->Switch(!muted, true);
}

void PopupSettingsController::BtnMusicPressed()
{
    ToggleMute(&SettingsSaves::muteMusic, _musicSwitcher, [](bool muted) {
        if (MusicController* music = MusicController::Instance())
            music->SetMuted(muted);
    });
}

void PopupSettingsController::BtnSoundPressed()
{
    ToggleMute(&SettingsSaves::muteSound, _soundSwitcher, [](bool muted) {
        if (SoundController* sounds = SoundController::Instance())
            sounds->SetMuted(muted);
    });
}

void PopupSettingsController::BtnHapticPressed()
{
    ToggleMute(&SettingsSaves::muteHaptic, _hapticSwitcher, [](bool muted) {
        if (HapticController* haptics = HapticController::Instance()) {
            // Goes before Play, so the success haptic comes under the new setting and not the old
            // one.
            haptics->SetMuted(muted);
            // Felt only when haptics are now on.
            haptics->Play(Haptic::Success);
        }
    });
}

void PopupSettingsController::BtnNotificationsPressed()
{
    SettingsSaves* settings = SavesManager::settingsSaves();
    NotificationsManager* notifications = NotificationsManager::Instance();
    if (!settings || !notifications)
        return;
    // The switch follows once the manager reports the new permission.
    if (!notifications->notificationsEnabled()) {
        // Asks for the permission and leaves the player's own mute as it is; the subscription made
        // in OnEnable redraws the switch.
        notifications->EnableNotifications();
        return;
    }
    settings->muteNotifications = !settings->muteNotifications;
    RedrawNotifications(true);
}

// What reads it reads it when it next moves.
void PopupSettingsController::BtnReduceMotionPressed()
{
    SettingsSaves* settings = SavesManager::settingsSaves();
    if (!settings)
        return;
    settings->reduceMotion = !settings->reduceMotion;
    // ToggleMute would show this the wrong way round, since here a true flag means the switch is
    // on.
    if (_reduceMotionSwitcher)
        _reduceMotionSwitcher->Switch(settings->reduceMotion, true);
}

void PopupSettingsController::BtnTermsPressed() { OpenPage(TermsAndPrivacySettings::Instance().termsAndPrivacyLink()); }
void PopupSettingsController::BtnContactUsPressed() { OpenPage(ContactUsSettings::Instance().storeLink()); }
void PopupSettingsController::BtnRateUsPressed() { OpenPage(RateUsSettings::Instance().storeLink()); }

void PopupSettingsController::OpenPage(const std::string& address)
{
    Engine::DiContainer* services = Engine::DiContainer::Application();
    // A missing reachability service counts as no internet and brings the same alert. Getting past
    // the check also proves that `services` is not null, which the browser lookup relies on.
    const auto* reachability = services ? services->TryResolve<Platform::INetworkReachability>() : nullptr;
    if (!reachability || reachability->InternetReachability() == Platform::INetworkReachability::Reachability::NotReachable) {
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->ShowAlert(StatusCode::NoInternet);
        return;
    }
    if (auto* browser = services->TryResolve<Platform::IBrowser>())
        browser->OpenUrl(address);
    else
        Engine::Logger::Warning("[Settings] no browser to open " + address);
}

void PopupSettingsController::BtnHomePressed()
{
    // Only noted here; DidDisappear acts on it after the popup has closed. Unlike a restart, this
    // does not give the session up.
    _closeAction = CloseAction::Home;
    Close();
}

void PopupSettingsController::BtnRestartPressed()
{
    ScreenManager* screens = ScreenManager::Instance();
    const GameSaves* game = SavesManager::gameSaves();
    // Checked before anything changes, so a restart is not left half done with the level given up
    // and no screen to switch.
    if (!screens || !game)
        return;
    // With one life against the two a restart needs, more lives are offered and this popup stays
    // open with the session untouched.
    if (game->livesCount < PopupMoreLivesController::kLivesToRestart) {
        screens->ShowMoreLives(false, true);
        return;
    }
    if (LevelSession* session = ScreenGameController::ActiveSession())
        session->GiveUp();
    _closeAction = CloseAction::Restart;
    // Raised before Close, so the new order applies while the popup closes and the switch below
    // begins.
    SetSortingOrder(kRestartSortingOrder);
    Close();
    screens->SwitchScreen(GameScreen::Game, true);
}

void PopupSettingsController::AfterInterstitial(InterstitialPlacement placement, std::function<void()> next)
{
    if (AdsManager* ads = AdsManager::Instance())
        ads->TryToShowInterstitial(placement);
    // There is a single slot, so a step still waiting here would be replaced by the new one.
    _afterAdvert = std::move(next);
    // Update puts the component to sleep when it has no step waiting, so it has to be woken to
    // watch for the advert's end.
    WakeUp();
    // Run at once as well: with no advert showing, `next` runs within this call and not a frame
    // later.
    Update();
}

void PopupSettingsController::Update()
{
    if (!_afterAdvert) {
        Sleep();
        return;
    }
    const AdsManager* ads = AdsManager::Instance();
    // The step stays stored, and the next update asks again.
    if (ads && ads->isFullScreenAdsShowing())
        return;
    // Moved to a local and the field cleared before the call, because the step may lead back to
    // AfterInterstitial and store another one, which clearing afterwards would lose. The local
    // also keeps the function alive if the step takes the popup away.
    const std::function<void()> next = std::move(_afterAdvert);
    _afterAdvert = nullptr;
    next();
}

void PopupSettingsController::AnimateAppearance()
{
    // The pop-in waits until the advert has ended, so it is not played behind it. The base is
    // named in the call, which would otherwise come back to this override and ask for another
    // advert.
    AfterInterstitial(InterstitialPlacement::SettingsOpened, [this] { PopupScaleController::AnimateAppearance(); });
}

void PopupSettingsController::DidDisappear()
{
    AfterInterstitial(InterstitialPlacement::SettingsClosed, [this] {
        // Read before the base call, after which nothing of this object is used. A restart needs
        // no branch here, as BtnRestartPressed has already begun its switch.
        const bool home = _closeAction == CloseAction::Home;
        PopupScaleController::DidDisappear();
        if (home)
            if (ScreenManager* screens = ScreenManager::Instance())
                screens->SwitchScreen(GameScreen::Main, true);
    });
}
