/*
 * Asks what to do with a failed level: revive it, go home or restart. Each choice that goes
 * through records itself in _closeAction and calls Close, and DidDisappear reads that field to
 * decide what follows. The session is told before the popup closes, through GrantRevive for a
 * revive and GiveUp for the other two. The session and the saves are looked up again in each step
 * and not kept, so each step copes with their absence.
 */
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsKeys.h"
#include "game/screens/PopupReviveController.h"

#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/level/LevelSession.h"
#include "game/progress/SavesManager.h"
#include "game/screens/BlockMistakesController.h"
#include "game/screens/PopupMoreLivesController.h"
#include "game/screens/ScreenGameController.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/UserAvatarController.h"
#include "game/ui/ButtonExt.h"

void PopupReviveController::Register(Engine::ComponentRegistry& registry)
{
    using Self = PopupReviveController;
    auto type = registry.Add<PopupReviveController>("PopupReviveController");
    ScaleProperties(type)
        .Reference("mistakes", &Self::_mistakes)
        .Reference("avatar", &Self::_avatar)
        .Reference("btnRevive", &Self::_btnRevive)
        .Reference("btnHome", &Self::_btnHome)
        .Reference("btnRestart", &Self::_btnRestart)
        .Reference("iconVideo", &Self::_iconVideo);
}

void PopupReviveController::OnEnable()
{
    PopupScaleController::OnEnable();
    OnClick(_btnRevive, &PopupReviveController::BtnRevivePressed);
    OnClick(_btnHome, &PopupReviveController::BtnHomePressed);
    OnClick(_btnRestart, &PopupReviveController::BtnRestartPressed);
}

bool PopupReviveController::videoIconShown() const { return _iconVideo && _iconVideo->activeSelf(); }

void PopupReviveController::UpdateButtons()
{
    // Without a session there is no video to ask for, so the icon is hidden.
    const LevelSession* session = ScreenGameController::ActiveSession();
    if (_iconVideo)
        _iconVideo->SetActive(session && session->ReviveNeedsVideo());
}

void PopupReviveController::InitializeContent(const PopupArgs& args)
{
    PopupController::InitializeContent(args);
    if (_mistakes) {
        _mistakes->SetBackgroundVisible(true);
        if (const LevelSession* session = ScreenGameController::ActiveSession())
            _mistakes->UpdateMistakesValue(session->mistakes(), false);
    }
    if (_avatar) {
        if (const GameSaves* game = SavesManager::gameSaves())
            _avatar->SetLivesCount(game->livesCount);
        _avatar->SetDescription("");
    }
    UpdateButtons();
}

void PopupReviveController::Report(void (AnalyticsManager::*log)(const std::string&))
{
    // Takes the AnalyticsManager method to call, so the show, accept and skip reports share one
    // null check and one popup name.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        (analytics->*log)(AnalyticsKeys::popup_name_fail_level);
}

void PopupReviveController::DidAppear()
{
    // Read again here, so the icon matches the session at the moment the popup is fully up.
    UpdateButtons();
    Report(&AnalyticsManager::LogPopupShow);
    PopupScaleController::DidAppear();
}

void PopupReviveController::BtnRevivePressed()
{
    const LevelSession* session = ScreenGameController::ActiveSession();
    if (!session)
        return;
    Report(&AnalyticsManager::LogPopupAccept);
    // A free revive happens within this call. The other one waits for the video callback, and the
    // popup is not closed until then.
    if (!session->ReviveNeedsVideo()) {
        Revive();
        return;
    }
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowRewardedVideo(RewardedPlacement::revive_level, [this] { Revive(); });
}

void PopupReviveController::Revive()
{
    _closeAction = CloseAction::Revive;
    if (LevelSession* session = ScreenGameController::ActiveSession())
        session->GrantRevive();
    Close();
}

void PopupReviveController::BtnHomePressed()
{
    Report(&AnalyticsManager::LogPopupSkip);
    if (LevelSession* session = ScreenGameController::ActiveSession())
        session->GiveUp();
    _closeAction = CloseAction::Home;
    Close();
}

void PopupReviveController::BtnRestartPressed()
{
    const GameSaves* game = SavesManager::gameSaves();
    ScreenManager* screens = ScreenManager::Instance();
    // Both are needed further down, so nothing is logged or given up until they are known to be
    // there.
    if (!game || !screens)
        return;
    Report(&AnalyticsManager::LogPopupSkip);
    // With one life against a kLivesToRestart of 2, the offer of more lives opens and this popup
    // stays, the session not given up.
    if (game->livesCount < PopupMoreLivesController::kLivesToRestart) {
        screens->ShowMoreLives(true, true);
        return;
    }
    if (LevelSession* session = ScreenGameController::ActiveSession())
        session->GiveUp();
    _closeAction = CloseAction::Restart;
    // Raised before Close, so the popup is already above the overlay of the switch started below.
    SetSortingOrder(kRestartSortingOrder);
    Close();
    screens->SwitchScreen(GameScreen::Game, true);
}

void PopupReviveController::DidDisappear()
{
    if (_closeAction == CloseAction::Restart) {
        // Stays drawn over the switch's overlay while it fades in, then goes.
        _closeAction = CloseAction::Undefined;
        // Calls the base version, not this override, because the removal was only put off by
        // kRestartLinger, 0.2 s.
        Engine::Tweens::DelayedCall(kRestartLinger, [this] { PopupController::DidDisappear(); }).SetTarget(this);
        return;
    }
    // Copied first, so nothing of this object is read after the base call. Home is also the
    // starting value of _closeAction, so a close with no choice made leads to the main screen,
    // while a revive switches no screen.
    const bool home = _closeAction == CloseAction::Home;
    PopupController::DidDisappear();
    if (home)
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->SwitchScreen(GameScreen::Main, true);
}
