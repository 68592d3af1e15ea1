/*
 * Replaces one screen with another and keeps the list of popups lying over it. A switch goes from
 * SwitchScreen through an optional fade to RunSwitch, which may start an advert, and then to
 * Replace, at once or from Update when the advert has gone. Popups are kept in opening order, so
 * the last is the top one and the first to get the back key. Events from popups and screens take
 * them out of this bookkeeping when they close or are destroyed, so the manager must be enabled
 * for its pointers to stay valid.
 */
#include "game/screens/ScreenManager.h"

#include "engine/Logger.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/model/GlyphicaLevel.h"
#include "game/screens/BackKey.h"
#include "game/screens/ScreenController.h"
#include "game/screens/ScreenOverlay.h"
#include "game/screens/ScreensData.h"

#include <algorithm>
#include <charconv>

using Engine::Tweens;

namespace {
// Without an ads manager the answer is no, so switches and the back key are not held up.
bool FullScreenAdShowing()
{
    const AdsManager* ads = AdsManager::Instance();
    return ads && ads->isFullScreenAdsShowing();
}
} // namespace

GameScreen ScreenManager::activeScreenType() const
{
    return _activeScreen ? _activeScreen->screenType() : GameScreen::Undefined;
}

void ScreenManager::SwitchScreen(GameScreen screen, bool animated)
{
    // Without animation there is no overlay, and the new screen is presented as soon as it is
    // made, unless an advert holds the switch up.
    if (!animated) {
        RunSwitch(screen, nullptr);
        return;
    }
    auto* overlay = Engine::TemplateLibrary::Current().Instantiate<ScreenOverlay>(ScreensData::Instance().screenOverlay(), nullptr);
    Engine::Image* cover = overlay ? overlay->background() : nullptr;
    // With no screen to fade out the first fade is skipped; Replace then makes the cover opaque
    // and fades it away from the new screen.
    if (!cover || !_activeScreen) {
        RunSwitch(screen, overlay);
        return;
    }
    cover->SetAlpha(0.0f);
    // The old screen stays until the cover is opaque, so its removal is not seen. An animated
    // switch thus takes two fades of kFadeTime, one on each side of the replacement.
    Tweens::Fade(*cover, 1.0f, kFadeTime).OnComplete([this, screen, overlay] { RunSwitch(screen, overlay); });
}

void ScreenManager::RunSwitch(GameScreen screen, ScreenOverlay* overlay)
{
    if (AdsManager* ads = AdsManager::Instance()) {
        if (screen == GameScreen::Game)
            ads->TryToShowInterstitial(InterstitialPlacement::GameStart);
        else if (screen == GameScreen::Main)
            ads->TryToShowInterstitial(InterstitialPlacement::after_result_screen);
    }
    // Holds for an advert started just above and for one already on screen. The overlay is queued
    // with its screen, so it keeps covering until the switch is carried out.
    if (FullScreenAdShowing()) {
        _waiting.push_back({screen, overlay});
        WakeUp(); // its Update waits for the advert to go
        return;
    }
    Replace({screen, overlay});
}

void ScreenManager::Update()
{
    if (_waiting.empty()) {
        Sleep();
        return;
    }
    if (FullScreenAdShowing())
        return;
    // The queue is emptied before the loop, so a switch queued while a screen is being made waits
    // for a later update instead of changing the list being walked. Several due switches run in
    // order and the last one's screen remains.
    const std::vector<PendingSwitch> due = std::move(_waiting);
    _waiting.clear();
    for (const PendingSwitch& pending : due)
        Replace(pending);
}

void ScreenManager::Replace(const PendingSwitch& pending)
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Gone at once, without their closing animations.
    const std::vector<PopupController*> popups = std::move(_popupsList);
    // The list is taken away before anything is destroyed, because Forget erases from it and would
    // otherwise disturb the loop.
    _popupsList.clear();
    for (PopupController* popup : popups)
        runtime.Destroy(popup->gameObject());
    if (_activeScreen) {
        runtime.Destroy(_activeScreen->gameObject());
        _activeScreen = nullptr;
    }
    const std::string& name = ScreensData::Instance().TemplateOf(pending.screen);
    if (!name.empty())
        _activeScreen = Engine::TemplateLibrary::Of(runtime).Instantiate<ScreenController>(name, nullptr);
    // A screen without a template name is left out silently; an error is logged when a named
    // template fails to produce one. Either way the manager goes on with no active screen.
    if (!name.empty() && !_activeScreen)
        Engine::Logger::Error("[ScreenManager] the " + std::string(NameOf(pending.screen)) + " screen could not be made");

    // The callback may run after another switch, so the screen is compared with the active one and
    // left alone if it has been replaced. The manager is looked up again for the same reason. The
    // banner is asked for in any case.
    ScreenController* shown = _activeScreen;
    auto present = [shown] {
        ScreenManager* self = Instance();
        if (shown && self && self->_activeScreen == shown)
            shown->AnimateContent();
        if (AdsManager* ads = AdsManager::Instance())
            ads->ShowBanner();
    };
    Engine::Image* cover = pending.overlay ? pending.overlay->background() : nullptr;
    if (!cover) {
        if (pending.overlay)
            runtime.Destroy(pending.overlay->gameObject());
        // Nothing hides the new screen, so there is no fade to wait for.
        present();
        return;
    }
    cover->SetAlpha(1.0f);
    ScreenOverlay* overlay = pending.overlay;
    // The screen starts its own animations after the cover has gone, so the player sees them from
    // the beginning.
    Tweens::Fade(*cover, 0.0f, kFadeTime).OnComplete([overlay, present] {
        Engine::Runtime::Current().Destroy(overlay->gameObject());
        present();
    });
}

// Makes the current screen and its open popups anew. Going straight to Replace avoids both the
// adverts and the fades of a normal switch.
void ScreenManager::Rebuild()
{
    const GameScreen screen = activeScreenType();
    if (screen == GameScreen::Undefined)
        return;
    std::vector<std::pair<GamePopup, PopupArgs>> open;
    // Types and arguments are copied first, since Replace destroys the popups that hold them.
    // Those already closed are not brought back.
    for (const PopupController* popup : _popupsList)
        if (!popup->closed())
            open.emplace_back(popup->popupType(), popup->args());
    Replace({screen, nullptr});
    // Reopened from the bottom up, which keeps their drawing order.
    for (const auto& [type, args] : open)
        if (PopupController* popup = ShowPopup(type, args))
            popup->ShowAtRest();
}

bool ScreenManager::HasPopupTemplate(GamePopup popup) { return !ScreensData::Instance().TemplateOf(popup).empty(); }

PopupController* ScreenManager::ShowPopup(GamePopup popup, const PopupArgs& args)
{
    const std::string& name = ScreensData::Instance().TemplateOf(popup);
    if (name.empty()) {
        Engine::Logger::Info("[ScreenManager] the game has no " + std::string(NameOf(popup)) + " popup yet");
        return nullptr;
    }
    auto* made = Engine::TemplateLibrary::Current().Instantiate<PopupController>(name, nullptr);
    if (!made)
        return nullptr;
    // The list's length counts from the base, but after a renumbering (10, 20, ...) that can fall
    // below the open ones: a new popup always draws above them.
    int order = static_cast<int>(_popupsList.size()) + 1 + kPopupOrderBase;
    // With two popups renumbered to 10 and 20, the length gives 2 + 1 + 10 = 13, and this loop
    // raises it to 21.
    for (const PopupController* open : _popupsList)
        order = std::max(order, open->sortingOrder() + 1);
    // Listed before its content is filled in, so code run from there already finds it on screen.
    // The arguments stay with the popup, where Rebuild reads them.
    _popupsList.push_back(made);
    made->SetSortingOrder(order);
    made->SetArgs(args);
    made->InitializeContent(args);
    return made;
}

bool ScreenManager::IsPopupOnScreen(GamePopup popup) const
{
    return std::any_of(_popupsList.begin(), _popupsList.end(),
                       [popup](const PopupController* open) { return open->popupType() == popup; });
}

void ScreenManager::ProcessPopupClosing(PopupController& popup)
{
    // Taken out as closing begins, so the back key and IsPopupOnScreen pass over it from then on.
    // The rest are renumbered from the bottom: if the middle one of three closes, the others get
    // 10 and 20.
    std::erase(_popupsList, &popup);
    int order = 0;
    for (PopupController* open : _popupsList)
        open->SetSortingOrder(order += kPopupOrderBase);
}

// For a popup destroyed without closing; if it is already off the list, nothing happens. The gap
// left in the numbers is harmless, as a new popup goes above the highest.
void ScreenManager::Forget(const PopupController& popup) { std::erase(_popupsList, &popup); }

void ScreenManager::Forget(const ScreenController& screen)
{
    // The comparison keeps the new screen in place when the notice comes from an old one.
    if (_activeScreen == &screen)
        _activeScreen = nullptr;
}

PopupController* ScreenManager::ShowCheatPopup()
{
    return IsPopupOnScreen(GamePopup::CheatMenu) ? nullptr : ShowPopup(GamePopup::CheatMenu);
}

PopupController* ScreenManager::ShowAlert(StatusCode code)
{
    static const std::string kHeader = "Ooops!";
    switch (code) {
    case StatusCode::NoInternet:
        return ShowPopup(GamePopup::NoInternet, {kHeader, std::string("No internet connection, please try again later")});
    case StatusCode::NotAvailable:
        return ShowAlert(kHeader, "Not available at this time, please try again later");
    case StatusCode::NotInitialized:
    case StatusCode::UndefinedError:
        return ShowAlert(kHeader, "Something went wrong...");
    // Neither a success nor the player's own cancelling calls for a message, so callers get null
    // here.
    case StatusCode::Success:
    case StatusCode::Canceled:
        break;
    }
    return nullptr;
}

PopupController* ScreenManager::ShowAlert(const std::string& header, const std::string& text)
{
    return ShowPopup(GamePopup::AlertMessage, {header, text});
}

PopupController* ScreenManager::ShowSettings(bool actionButtons) { return ShowPopup(GamePopup::Settings, {actionButtons}); }

std::string ScreenManager::OneDecimal(float value)
{
    // The largest float needs 39 digits, a point, one decimal and perhaps a sign, 42 characters in
    // all, so 64 are enough. The result has a point in every locale: 12.34 becomes "12.3".
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("0.0");
}

PopupController* ScreenManager::ShowLevelInfo(float value) { return ShowPopup(GamePopup::LevelInfo, {OneDecimal(value)}); }
PopupController* ScreenManager::ShowRevive() { return ShowPopup(GamePopup::Revive); }
PopupController* ScreenManager::ShowHowToPlay() { return ShowPopup(GamePopup::HowToPlay); }
PopupController* ScreenManager::ShowMoreLives(bool showAvatar, bool forRestart)
{
    return ShowPopup(GamePopup::MoreLives, {showAvatar, forRestart});
}

PopupController* ScreenManager::ShowLevelCompleted(const GlyphicaLevel& levelData, int levelTime, std::optional<int> levelNumber)
{
    // The number is left out altogether when there is none, so the popup can tell the cases apart
    // by the count of arguments.
    if (levelNumber)
        return ShowPopup(GamePopup::LevelCompleted, {levelData, levelTime, *levelNumber});
    return ShowPopup(GamePopup::LevelCompleted, {levelData, levelTime});
}

PopupController* ScreenManager::ShowUserProfile() { return ShowPopup(GamePopup::UserProfile); }
PopupController* ScreenManager::ShowShop() { return ShowPopup(GamePopup::Shop); }
PopupController* ScreenManager::ShowStatistics() { return ShowPopup(GamePopup::Statistics); }
PopupController* ScreenManager::ShowDailyChallenge() { return ShowPopup(GamePopup::DailyChallenge); }

bool ScreenManager::CheckLivesToPlay()
{
    const GameSaves* game = SavesManager::gameSaves();
    // Missing saves count as having no lives. The check does not spend a life.
    if (game && game->livesCount > 0)
        return true;
    ShowMoreLives(false);
    return false;
}

StatusCode ScreenManager::ShowRewardedVideo(RewardedPlacement placement, std::function<void()> onReward)
{
    AdsManager* ads = AdsManager::Instance();
    // The reward runs through the callback given to the ads manager; the status returned here
    // tells how the attempt to show the video went. A cancelled attempt is returned without an
    // alert.
    const StatusCode status = ads ? ads->TryToShowRewardedVideo(placement, std::move(onReward)) : StatusCode::NotInitialized;
    if (status != StatusCode::Success)
        ShowAlert(status);
    return status;
}

void ScreenManager::OnEnable()
{
    // Closing and destruction are separate events: the first renumbers the popups that stay, the
    // second clears pointers to objects that went without closing.
    BackKey::OnPressed.Subscribe(*this, [this] { BackPressed(); });
    PopupController::OnClosing.Subscribe(*this, [this](PopupController& popup) { ProcessPopupClosing(popup); });
    PopupController::OnDestroyed.Subscribe(*this, [this](const PopupController& popup) { Forget(popup); });
    ScreenController::OnDestroyed.Subscribe(*this, [this](const ScreenController& screen) { Forget(screen); });
}

void ScreenManager::BackPressed()
{
    // The key goes to one receiver: it is swallowed during an advert, then offered to the newest
    // popup, and reaches the screen when no popup is open.
    if (FullScreenAdShowing())
        return;
    if (!_popupsList.empty()) {
        _popupsList.back()->CloseWithBackButton();
        return;
    }
    if (_activeScreen)
        _activeScreen->CloseWithBackButton();
}
