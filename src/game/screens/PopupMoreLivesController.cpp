/*
 * Offers one life for a rewarded video. InitializeContent picks the texts and fills the avatar
 * badge, BtnGetPressed asks ScreenManager for the video, and Reward, passed along as the callback,
 * adds the life and closes the popup. Analytics hears of the showing, the accepting and the life
 * received as separate steps.
 */
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsKeys.h"
#include "game/screens/PopupMoreLivesController.h"

#include "engine/ui/Label.h"
#include "game/progress/SavesManager.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/UserAvatarController.h"
#include "game/ui/ButtonExt.h"

void PopupMoreLivesController::Register(Engine::ComponentRegistry& registry)
{
    using Self = PopupMoreLivesController;
    auto type = registry.Add<PopupMoreLivesController>("PopupMoreLivesController");
    ScaleProperties(type)
        .Reference("header", &Self::_lblHeader)
        .Reference("message", &Self::_lblMessage)
        .Reference("avatar", &Self::_avatar)
        .Reference("btnGet", &Self::_btnGet);
}

void PopupMoreLivesController::OnEnable()
{
    PopupScaleController::OnEnable();
    OnClick(_btnGet, &PopupMoreLivesController::BtnGetPressed);
}

void PopupMoreLivesController::InitializeContent(const PopupArgs& args)
{
    PopupController::InitializeContent(args);
    const bool* showAvatar = args.empty() ? nullptr : std::any_cast<bool>(&args[0]);
    const bool* forRestart = args.size() < 2 ? nullptr : std::any_cast<bool>(&args[1]);
    // Set before the avatar check, so a popup with no avatar still gets its texts.
    SetTexts(forRestart && *forRestart);
    if (!_avatar)
        return;
    _avatar->gameObject().SetActive(showAvatar && *showAvatar);
    if (const GameSaves* game = SavesManager::gameSaves())
        _avatar->SetLivesCount(game->livesCount);
    _avatar->SetDescription("");
}

void PopupMoreLivesController::SetTexts(bool forRestart)
{
    const GameSaves* game = SavesManager::gameSaves();
    // Missing saves count as having no lives.
    const bool noLives = !game || game->livesCount <= 0;
    // A restart takes precedence. With one life the header is "Not enough lives" for a restart and
    // "More lives" otherwise; with none and no restart it is "Out of lives". The message below is
    // chosen in the same order.
    const char* header = forRestart ? "Not enough lives" : noLives ? "Out of lives" : "More lives";
    const char* message = forRestart ? "A restart needs two lives:\nwatch a short video for one more,\nor wait: lives come back with time."
                          : noLives  ? "Watch a short video for a life now,\nor wait: lives come back with time."
                                     : "Watch a short video for one more life.";
    if (_lblHeader)
        _lblHeader->SetText(header);
    if (_lblMessage)
        _lblMessage->SetText(message);
}

std::string PopupMoreLivesController::header() const { return _lblHeader ? _lblHeader->text() : std::string(); }
std::string PopupMoreLivesController::message() const { return _lblMessage ? _lblMessage->text() : std::string(); }

void PopupMoreLivesController::DidAppear()
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogPopupShow(AnalyticsKeys::popup_name_lives_buy_popup);
    PopupScaleController::DidAppear();
}

void PopupMoreLivesController::BtnGetPressed()
{
    // Accepting is logged at the press, before the outcome of the video is known; the life itself
    // is logged in Reward.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogPopupAccept(AnalyticsKeys::popup_name_lives_buy_popup);
    // The callback holds a plain `this`, so the popup has to exist for as long as the callback may
    // run.
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowRewardedVideo(RewardedPlacement::get_lives, [this] { Reward(); });
}

void PopupMoreLivesController::Reward()
{
    if (GameSaves* game = SavesManager::gameSaves())
        game->IncrementLives(1);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogGotItem(ItemType::life, 1, ItemGetReason::rewarded_video);
    Close();
}
