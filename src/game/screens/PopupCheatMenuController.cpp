/*
 * Each press acts on shared state: the switches flip a preference entry, the level buttons edit
 * the game saves, and the others go through the screen manager, the saves or an event. The popup
 * holds no copy of a switch; labels and branches read the entry again, so a handler must write
 * first and relabel after. The HUD switch and level completion look up the active game screen at
 * the moment of the press. FixedUpdate drives the repeat of a held level button and sleeps while
 * neither is held.
 */
#include "game/screens/PopupCheatMenuController.h"

#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsManager.h"
#include "game/progress/SavesManager.h"
#include "game/screens/ScreenGameController.h"
#include "game/screens/ScreenManager.h"
#include "game/ui/ButtonExt.h"

namespace {
// Only a stored 1 reads as on; any other number is off, whatever the fallback, which matters just
// while the entry is absent.
bool Flag(const char* key, int fallback) { return Engine::PlayerPrefs::GetInt(key, fallback) == 1; }

// Writes the 1 or 0 that Flag compares against, and asks for a save with each change instead of
// leaving it to a later one.
void SetFlag(const char* key, bool value)
{
    Engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
    Engine::PlayerPrefs::Save();
}

// Null when there is no screen manager or when the active screen is of another type, so callers
// must test the result before they touch a level.
ScreenGameController* ActiveGameScreen()
{
    ScreenManager* screens = ScreenManager::Instance();
    return screens ? dynamic_cast<ScreenGameController*>(screens->activeScreen()) : nullptr;
}
} // namespace

bool PopupCheatMenuController::adsDisabled() { return Flag(AdsManager::kAdsDisabledKey, 0); }
void PopupCheatMenuController::SetAdsDisabled(bool value) { SetFlag(AdsManager::kAdsDisabledKey, value); }
// The fallback is 1 here and 0 for the other switches: with no entry stored, the HUD shows, ads
// and effects run, and the FPS display is off.
bool PopupCheatMenuController::hudVisible() { return Flag(kHudVisibleKey, 1); }
void PopupCheatMenuController::SetHudVisible(bool value) { SetFlag(kHudVisibleKey, value); }
bool PopupCheatMenuController::showFPS() { return Flag(kShowFpsKey, 0); }
void PopupCheatMenuController::SetShowFPS(bool value) { SetFlag(kShowFpsKey, value); }
bool PopupCheatMenuController::vfxDisabled() { return Flag(kVfxDisabledKey, 0); }
void PopupCheatMenuController::SetVfxDisabled(bool value) { SetFlag(kVfxDisabledKey, value); }

void PopupCheatMenuController::Register(Engine::ComponentRegistry& registry)
{
    using Self = PopupCheatMenuController;
    auto type = registry.Add<PopupCheatMenuController>("PopupCheatMenuController");
    ScaleProperties(type)
        .Reference("lblShowFPS", &Self::_lblShowFPS)
        .Reference("lblDisableAds", &Self::_lblDisableAds)
        .Reference("lblDisableVfx", &Self::_lblDisableVfx)
        .Reference("lblHideHud", &Self::_lblHideHud)
        .Reference("lblRestartLevel", &Self::_lblRestartLevel)
        .Reference("btnFps", &Self::_btnFps)
        .Reference("btnAds", &Self::_btnAds)
        .Reference("btnVfx", &Self::_btnVfx)
        .Reference("btnHud", &Self::_btnHud)
        .Reference("btnHome", &Self::_btnHome)
        .Reference("btnRestartLevel", &Self::_btnRestartLevel)
        .Reference("btnPrevLevel", &Self::_btnPrevLevel)
        .Reference("btnNextLevel", &Self::_btnNextLevel)
        .Reference("btnResetAllSaves", &Self::_btnResetAllSaves)
        .Reference("btnCompleteLevel", &Self::_btnCompleteLevel)
        .Reference("btnAddHints", &Self::_btnAddHints);
}

void PopupCheatMenuController::OnEnable()
{
    PopupScaleController::OnEnable();
    OnClick(_btnFps, &PopupCheatMenuController::BtnFpsPressed);
    OnClick(_btnAds, &PopupCheatMenuController::BtnAdsPressed);
    OnClick(_btnVfx, &PopupCheatMenuController::BtnVfxPressed);
    OnClick(_btnHud, &PopupCheatMenuController::BtnHudPressed);
    OnClick(_btnHome, &PopupCheatMenuController::BtnHomePressed);
    OnClick(_btnRestartLevel, &PopupCheatMenuController::BtnRestartLevelPressed);
    OnClick(_btnPrevLevel, &PopupCheatMenuController::BtnPrevLevelPressed);
    OnClick(_btnNextLevel, &PopupCheatMenuController::BtnNextLevelPressed);
    OnClick(_btnResetAllSaves, &PopupCheatMenuController::BtnResetAllSavesPressed);
    OnClick(_btnCompleteLevel, &PopupCheatMenuController::BtnCompleteLevelPressed);
    OnClick(_btnAddHints, &PopupCheatMenuController::BtnAddHintsPressed);
}

void PopupCheatMenuController::InitializeContent(const PopupArgs& args)
{
    PopupScaleController::InitializeContent(args);
    Relabel();
    // Set once as the popup is filled; the press handler asks completeLevelEnabled again, since
    // the answer depends on the game screen and can change while the menu is open.
    if (_btnCompleteLevel)
        _btnCompleteLevel->UpdateState(completeLevelEnabled() ? ButtonExtState::Normal : ButtonExtState::Disabled);
}

bool PopupCheatMenuController::completeLevelEnabled() const
{
    // Solving cells under a lesson would run tutorial steps the player never saw.
    const ScreenGameController* game = ActiveGameScreen();
    return game && game->playfield() && !game->tutorialOverlayVisible();
}

std::string PopupCheatMenuController::fpsText() const { return showFPS() ? "Hide FPS" : "Show FPS"; }
std::string PopupCheatMenuController::adsText() const { return adsDisabled() ? "Restore Ads" : "Remove Ads"; }
std::string PopupCheatMenuController::vfxText() const { return vfxDisabled() ? "Enable VFX" : "Disable VFX"; }
std::string PopupCheatMenuController::hudText() const { return hudVisible() ? "Hide HUD" : "Show HUD"; }

// Without game saves the label falls back to level "1".
std::string PopupCheatMenuController::restartLevelText() const
{
    const GameSaves* game = SavesManager::gameSaves();
    return "Restart Level " + (game ? game->currentLevel() : std::string("1"));
}

// Rebuilds all the texts from the stored entries and the saves, so a handler needs no knowledge of
// which label its change affects. Labels absent from the template are skipped.
void PopupCheatMenuController::Relabel()
{
    const std::pair<Engine::Label*, std::string> labels[] = {
        {_lblShowFPS, fpsText()}, {_lblDisableAds, adsText()}, {_lblDisableVfx, vfxText()}, {_lblHideHud, hudText()},
        {_lblRestartLevel, restartLevelText()}};
    for (const auto& [label, text] : labels)
        if (label)
            label->SetText(text);
}

void PopupCheatMenuController::BtnFpsPressed()
{
    SetShowFPS(!showFPS());
    Relabel();
}

void PopupCheatMenuController::BtnAdsPressed()
{
    SetAdsDisabled(!adsDisabled());
    Relabel();
    // The entry is already flipped, so adsDisabled() gives the new value: from 0 it has become 1,
    // and the ad types are disabled under the debug switch's own reason.
    if (AdsManager* ads = AdsManager::Instance()) {
        if (adsDisabled())
            ads->DisableAdsTypes(AdsManager::kRemovedByDebugSwitch);
        else
            ads->EnableAdsTypes(AdsManager::kRemovedByDebugSwitch);
    }
    // Raised even when there is no ads manager, so listeners hear of each change of the entry.
    AdsManager::OnAdsStateSwitchedFromCheatMenu.Raise();
}

void PopupCheatMenuController::BtnVfxPressed()
{
    SetVfxDisabled(!vfxDisabled());
    Relabel();
}

void PopupCheatMenuController::BtnHudPressed()
{
    SetHudVisible(!hudVisible());
    Relabel();
    // The preference changes on any screen, but the HUD is switched on the spot only if a game
    // screen is active. As above, hudVisible() gives the value after the flip.
    if (ScreenGameController* game = ActiveGameScreen()) {
        if (hudVisible())
            game->EnableHUD();
        else
            game->DisableHUD();
    }
}

void PopupCheatMenuController::BtnHomePressed()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchScreen(GameScreen::Main, true);
}

void PopupCheatMenuController::BtnRestartLevelPressed()
{
    // The record is cleared before the switch, so the game screen that is opened next does not
    // find the old progress in it.
    if (GameplaySaves* gameplay = SavesManager::levelRecord())
        gameplay->ClearLevelData();
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchScreen(GameScreen::Game, true);
}

void PopupCheatMenuController::IncrementLevel(int value)
{
    GameSaves* game = SavesManager::gameSaves();
    // The sum is made in 64 bits so that the test itself cannot overflow a 32-bit index. At index
    // 0 a step of -1 gives -1 and nothing changes; at index 5 it stores 4.
    if (!game || std::int64_t(game->levelIndex) + value < 0)
        return;
    game->levelIndex += value;
    // The attempts counted so far belong to the level being left, so the new one starts from zero.
    game->attemptsNumber = 0;
    Relabel();
}

void PopupCheatMenuController::BtnPrevLevelPressed() { IncrementLevel(-1); }
void PopupCheatMenuController::BtnNextLevelPressed() { IncrementLevel(+1); }

// Counts how long a level button has been held. Once the total reaches kAutoPressAfter it is not
// reset, so the level then moves by one on every update until release: with a step of 0.02 s, that
// is after about fifty updates.
void PopupCheatMenuController::FixedUpdate()
{
    const bool prevHeld = _btnPrevLevel && _btnPrevLevel->state() == ButtonExtState::Highlighted;
    const bool nextHeld = _btnNextLevel && _btnNextLevel->state() == ButtonExtState::Highlighted;
    // If both buttons are held, the previous one wins.
    const int step = prevHeld ? -1 : nextHeld ? 1 : 0;
    if (step == 0) {
        // A press on a level button is input, which runs the frames again.
        _autoPressDelay = 0.0f;
        Sleep();
        return;
    }
    _autoPressDelay += Engine::Time::deltaTime();
    if (_autoPressDelay >= kAutoPressAfter)
        IncrementLevel(step);
}

void PopupCheatMenuController::BtnResetAllSavesPressed()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchScreen(GameScreen::Main, false);
    SavesManager* saves = SavesManager::Instance();
    if (!saves)
        return;
    // The cleared saves are handed to SaveData before the application is told to quit. Without a
    // saves manager, the handler returns earlier and the game keeps running on the main screen.
    saves->ResetAllSaves();
    saves->SaveData();
    Engine::Runtime::Current().application().Quit();
}

void PopupCheatMenuController::BtnCompleteLevelPressed()
{
    if (!completeLevelEnabled())
        return;
    // Closes first, so the menu is already on its way out when the listeners of the event complete
    // the level.
    Close();
    ScreenGameController::OnNeedToCompleteLevelFromCheatMenu.Raise();
}

void PopupCheatMenuController::BtnAddHintsPressed()
{
    if (GameSaves* game = SavesManager::gameSaves())
        game->IncrementHints(kHintsAdded);
}
