/*
 * Starts the services, chooses the first screen and mutes the game around full-screen adverts.
 * Initialize must run before InitializeGame, which reads the saves it loads and sets the state
 * that SplashFinished turns into a screen. Each service is fetched through its singleton and
 * skipped when absent. The advert events subscribed to in Initialize drive the banner and the
 * mutes, while the ads manager gets two callbacks that answer from the saves and the current
 * popups.
 */
#include "game/screens/GameManager.h"

#include "engine/Runtime.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/device/HapticController.h"
#include "game/device/MusicController.h"
#include "game/device/NotificationsManager.h"
#include "game/device/SystemAppearance.h"
#include "game/screens/ThemeManager.h"
#include "game/device/SoundController.h"
#include "game/device/SoundsData.h"
#include "game/progress/GameConstants.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "game/puzzle/model/ChallengeLevels.h"
#include "game/puzzle/model/LevelsLoader.h"
#include "game/screens/ScreenManager.h"

#include <utility>

bool GameManager::gameplayIsBlocked()
{
    const AdsManager* ads = AdsManager::Instance();
    const ScreenManager* screens = ScreenManager::Instance();
    // A manager that does not exist blocks nothing.
    return (ads && ads->isFullScreenAdsShowing()) || (screens && screens->hasPopupOnScreen());
}

void GameManager::Initialize()
{
    if (_initialized)
        return;
    _gameState = GameState::Undefined;
    // Set before the services start, so a call made back into Initialize while they do returns at
    // once.
    _initialized = true;

    Engine::Runtime& runtime = Engine::Runtime::Current();
    runtime.application().SetTargetFrameRate(kTargetFrameRate);
    // One touch at a time is all the engine's input knows.

    _subscriptions.push_back(AdsManager::OnFullscreenAdStarted.Subscribe([this](AdsType type) { FullscreenAdStarted(type); }));
    _subscriptions.push_back(AdsManager::OnFullscreenAdFinished.Subscribe([this](AdsType type) { FullscreenAdFinished(type); }));

    // The analytics facade is there before the saves are read: it reports what reading them
    // changes (lives given back while the game was closed).
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (LevelsLoader* levels = LevelsLoader::Instance())
        levels->Initialize();
    if (ChallengeLevels* challenges = ChallengeLevels::Instance())
        challenges->Initialize();
    // Network time, so a device clock set forward opens no day early; where none can be had
    // (no server answers, a browser) the device clock stays the time.
    if (TimeManager* time = TimeManager::Instance())
        time->Initialize();
    if (SavesManager* saves = SavesManager::Instance())
        saves->Initialize();
    if (analytics)
        analytics->Initialize();
    // Read only after the saves are initialized, since the three mute switches below come from
    // here. With no settings, nothing is muted.
    const SettingsSaves* settings = SavesManager::settingsSaves();
    if (MusicController* music = MusicController::Instance()) {
        music->Initialize();
        music->SetMuted(settings && settings->muteMusic);
    }
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->Initialize();
        sounds->SetMuted(settings && settings->muteSound);
    }
    if (HapticController* haptics = HapticController::Instance()) {
        haptics->Initialize();
        haptics->SetMuted(settings && settings->muteHaptic);
    }
    // The two rules are passed as callbacks, so each is worked out from the state at the time of
    // asking, not from the state at start-up.
    if (AdsManager* ads = AdsManager::Instance())
        ads->Initialize(AdsType::Rewarded | AdsType::Interstitial | AdsType::Banner,
                        [this] { return IsInterstitialsEnabled(); }, [this] { return IsBannersEnabled(); });
    if (NotificationsManager* notifications = NotificationsManager::Instance()) {
        notifications->Initialize();
        notifications->CancelAllNotifications();
    }
    if (SystemAppearance* appearance = SystemAppearance::Instance())
        appearance->Initialize();
    if (ThemeManager* themes = ThemeManager::Instance())
        themes->Initialize();
}

void GameManager::InitializeGame()
{
    if (_gameInitialized)
        return;
    _gameInitialized = true;
    const GameSaves* game = SavesManager::gameSaves();
    // The very first tutorial step, or no saves at all, counts as never having played, and such a
    // player goes straight into a level instead of the main menu.
    const bool neverPlayed = !game || game->tutorialState == TutorialState::Level1Step1Letter1;
    _gameState = neverPlayed ? GameState::Gameplay : GameState::MainMenu;
    if (MusicController* music = MusicController::Instance())
        music->FadeAudioClipIn(SoundsData::Instance().mainTheme(), kMainThemeFadeTime, 0.0f);
}

void GameManager::SplashFinished()
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogGameCompleteLoad();
    // Any state but Gameplay opens the main screen, Undefined included, so InitializeGame has to
    // come first for a new player to land in the level.
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchScreen(_gameState == GameState::Gameplay ? GameScreen::Game : GameScreen::Main, true);
}

// Each mute is worked out afresh from the settings, so lifting the forced mute leaves silent
// whatever the player has switched off. No earlier state has to be remembered.
void GameManager::ApplyMutes(bool forceMuted)
{
    const SettingsSaves* settings = SavesManager::settingsSaves();
    if (MusicController* music = MusicController::Instance())
        music->SetMuted(forceMuted || (settings && settings->muteMusic));
    if (SoundController* sounds = SoundController::Instance())
        sounds->SetMuted(forceMuted || (settings && settings->muteSound));
    if (HapticController* haptics = HapticController::Instance())
        haptics->SetMuted(forceMuted || (settings && settings->muteHaptic));
}

void GameManager::FullscreenAdStarted(AdsType)
{
    // Progress is saved before the advert takes over the screen.
    if (SavesManager* saves = SavesManager::Instance())
        saves->SaveData();
    if (AdsManager* ads = AdsManager::Instance()) {
        // Read before HideBanner, which would otherwise change the answer that
        // FullscreenAdFinished relies on.
        _bannerBeforeFullscreenAd = ads->bannerShown();
        ads->HideBanner();
    }
    ApplyMutes(true);
}

void GameManager::FullscreenAdFinished(AdsType)
{
    // A video asked from a popup ends with that popup open, where the banner rule says no;
    // the banner it hid comes back all the same.
    if (AdsManager* ads = AdsManager::Instance()) {
        // The exchange reads the flag and clears it in one step, so it counts for one advert only.
        // If no banner was up before, ShowBanner is called instead.
        if (std::exchange(_bannerBeforeFullscreenAd, false))
            ads->ReshowBanner();
        else
            ads->ShowBanner();
    }
    ApplyMutes(false);
}

bool GameManager::IsInterstitialsEnabled() const
{
    // Until the saves are initialized game stays null, neither the tutorial nor the level rule
    // applies, and only the advert check below can refuse.
    const GameSaves* game = SavesManager::initialized() ? SavesManager::gameSaves() : nullptr;
    const bool tutorialInProgress = game && game->tutorialState <= TutorialState::Mistakes;
    // The constant is one higher than the first index allowed. With a value of 5, index 3 is
    // refused and index 4 passes.
    const bool disabledByLevel = game && game->levelIndex < GameConstants::Instance().intersOnLevel() - 1;
    const AdsManager* ads = AdsManager::Instance();
    if (ads && ads->isFullScreenAdsShowing())
        return false;
    return !tutorialInProgress && !disabledByLevel;
}

bool GameManager::IsBannersEnabled() const
{
    const GameSaves* game = SavesManager::initialized() ? SavesManager::gameSaves() : nullptr;
    // The comparison is strict, so banners are allowed from the PlayButton step itself, while the
    // interstitial rule still refuses at the Mistakes step.
    const bool tutorialInProgress = game && game->tutorialState < TutorialState::PlayButton;
    const bool disabledByLevel = game && game->levelIndex < GameConstants::Instance().bannersOnLevel() - 1;
    // Stricter than the interstitial rule, which looks only at full-screen adverts: here an open
    // popup refuses the banner too.
    if (gameplayIsBlocked())
        return false;
    return !tutorialInProgress && !disabledByLevel;
}

void GameManager::OnApplicationPause(bool)
{
    if (!_initialized)
        return;
    // Runs whatever the pause flag says, so pending notifications are cancelled on both values.
    // The guard above keeps it from running before the services have started.
    if (NotificationsManager* notifications = NotificationsManager::Instance())
        notifications->CancelAllNotifications();
}
