/*
 * Shows the player's lives with a countdown, the daily progress as a ring, and the IQ number.
 * Start draws the ring as it stood before the latest gain; UpdateProgress, called on the saves'
 * event, animates it to the new value and then hands over to UpdateIq. Lives take their own path:
 * UpdateLivesCount refreshes _livesCountIsMax and wakes the component, and FixedUpdate counts down
 * until the lives are full, then sleeps.
 */
#include "game/screens/UserProgressController.h"

#include "engine/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/progress/GameConstants.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "game/screens/AvatarController.h"
#include "game/screens/ScreenManager.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/CircleProgressBar.h"
#include "game/ui/ReducedMotion.h"
#include "game/ui/TransformExtension.h"

#include <algorithm>

using Engine::Tweens;

namespace {
constexpr double kCountdownCheckSeconds = 0.25;
} // namespace

void UserProgressController::Register(Engine::ComponentRegistry& registry)
{
    using Self = UserProgressController;
    registry.Add<UserProgressController>("UserProgressController")
        .Reference("btnLives", &Self::_btnLives)
        .Reference("btnInfo", &Self::_btnInfo)
        .Field("btnLivesVisible", &Self::_btnLivesVisible)
        .Field("btnInfoVisible", &Self::_btnInfoVisible)
        .Reference("iq", &Self::_lblIq)
        .Reference("iqParticles", &Self::_iqParticles)
        .Reference("heart", &Self::_imgHeart)
        .Reference("livesCount", &Self::_lblLivesCount)
        .Reference("livesTimer", &Self::_lblLivesTimer)
        .Reference("progressBar", &Self::_progressBar)
        .Reference("avatar", &Self::_avatarController);
}

std::string UserProgressController::livesText() const { return _lblLivesCount ? _lblLivesCount->text() : std::string(); }
std::string UserProgressController::timerText() const { return _lblLivesTimer ? _lblLivesTimer->text() : std::string(); }
float UserProgressController::ringValue() const { return _progressBar ? _progressBar->value() : 0.0f; }

void UserProgressController::Start()
{
    if (_btnLives)
        _btnLives->gameObject().SetActive(_btnLivesVisible);
    // The profile popup is what the info button opens; without it there is nothing to press.
    if (_btnInfo)
        _btnInfo->gameObject().SetActive(_btnInfoVisible && ScreenManager::HasPopupTemplate(GamePopup::UserProfile));
    if (_iqParticles)
        _iqParticles->SetActive(false);
    RefreshAvatar();
    // `false` shows the last IQ level kept in the saves, not the current one, which leaves a rise
    // for UpdateProgress to reveal.
    UpdateIq(false);
    const GameSaves* game = SavesManager::gameSaves();
    const int perPoint = GameConstants::Instance().levelsToNextIq();
    // Takes the gain not yet shown back off. With dailyLevels 4, an increment of 1 and 5 levels
    // per point, the ring starts at 3/5 = 0.6, and UpdateProgress later moves it to 4/5 = 0.8.
    _dailyLevels = game ? game->dailyLevels - game->dailyLevelsIncrement : 0;
    if (_progressBar)
        _progressBar->SetValue(perPoint > 0 ? static_cast<float>(_dailyLevels) / static_cast<float>(perPoint) : 0.0f, false);
}

void UserProgressController::OnEnable()
{
    GameSaves::OnLivesCountChanged.Subscribe(*this, [this] { PulseLives(); });
    GameSaves::OnDailyProgressChanged.Subscribe(*this, [this] { UpdateProgress(); });
    GameSaves::OnAvatarChanged.Subscribe(*this, [this] { RefreshAvatar(); });
    if (_btnLives && _btnLives->button())
        _btnLives->button()->onClick.Subscribe(*this, [this] { BtnLivesPressed(); });
    if (_btnInfo && _btnInfo->button())
        _btnInfo->button()->onClick.Subscribe(*this, [this] { BtnInfoPressed(); });
    // Brings the saved count up to date before the label is filled. The subscriptions already
    // stand, so a lives change announced by this call reaches PulseLives.
    if (GameSaves* game = SavesManager::gameSaves())
        game->UpdateLivesCount();
    UpdateLivesCount();
}

void UserProgressController::RefreshAvatar()
{
    const GameSaves* game = SavesManager::gameSaves();
    if (_avatarController && game)
        _avatarController->LoadAvatarById(game->userAvatarId);
}

void UserProgressController::UpdateLivesCount()
{
    const GameSaves* game = SavesManager::gameSaves();
    if (!game)
        return;
    // Set before the timer text is written and before FixedUpdate runs again, as both go by it.
    _livesCountIsMax = game->livesCount >= GameConstants::Instance().livesCountMax();
    WakeUp(); // a life short of the most starts the countdown
    if (_lblLivesCount)
        _lblLivesCount->SetText(std::to_string(game->livesCount));
    UpdateLivesTimer();
}

void UserProgressController::UpdateLivesTimer()
{
    const GameSaves* game = SavesManager::gameSaves();
    if (!_lblLivesTimer || !game)
        return;
    // A life already due can give a negative time; it is shown as zero until FixedUpdate handles
    // it.
    _lblLivesTimer->SetText(_livesCountIsMax ? std::string("FULL")
                                             : TimeManager::TimeToStringShort(std::max(game->timeToNextLive(), 0)));
}

void UserProgressController::PulseLives()
{
    UpdateLivesCount();
    TransformExtension::Pop(_imgHeart, kPulseTime);
}

void UserProgressController::FixedUpdate()
{
    GameSaves* game = SavesManager::gameSaves();
    // Full lives need no countdown; UpdateLivesCount wakes the component again once it has
    // refreshed the flag.
    if (_livesCountIsMax || !game) {
        Sleep();
        return;
    }
    // The next life is due: the saves bring their count up to date first, then the labels are read
    // from them. This path has no SleepFor, so the next step checks again without the pause.
    if (game->timeToNextLive() <= 0) {
        game->UpdateLivesCount();
        UpdateLivesCount();
        return;
    }
    UpdateLivesTimer();
    // The countdown shows whole seconds; looking a few times a second keeps it on time.
    SleepFor(kCountdownCheckSeconds);
}

void UserProgressController::UpdateProgress()
{
    GameSaves* game = SavesManager::gameSaves();
    if (!game)
        return;
    // The gain counts as shown from here on, so a later Start subtracts nothing and opens at the
    // value reached.
    game->dailyLevelsIncrement = 0;
    _dailyLevels = game->dailyLevels;
    const int perPoint = GameConstants::Instance().levelsToNextIq();
    const float ratio = perPoint > 0 ? static_cast<float>(_dailyLevels) / static_cast<float>(perPoint) : 0.0f;
    // A rise needs both a level above the last one kept and a full ring: 5 of 5 levels gives 1.0
    // and passes, 4 of 5 gives 0.8 and does not. It is worked out before the ring moves and
    // captured by value, so a change to the saves during the animation does not alter it.
    const bool risen = game->lastUserIQLevel < game->userIqLevel() && ratio >= 1.0f;
    if (!_progressBar) {
        UpdateIq(risen);
        return;
    }
    _progressBar->SetValue(ratio, true, [this, risen] { UpdateIq(risen); });
}

void UserProgressController::UpdateIq(bool animated)
{
    const GameSaves* game = SavesManager::gameSaves();
    if (!game)
        return;
    // Without a rise the label stays at the last level kept, even if userIqLevel() is already
    // higher.
    _userIq = animated ? game->userIqLevel() : game->lastUserIQLevel;
    if (_lblIq)
        _lblIq->SetText("IQ " + std::to_string(_userIq));
    if (!animated)
        return;
    if (ReducedMotion::On()) {
        // The new number fades in, in place of the pop and the burst.
        if (_lblIq)
            Tweens::Fade(*_lblIq, 1.0f, ReducedMotion::kFadeSeconds).From(0.0f);
        return;
    }
    if (_lblIq)
        TransformExtension::Pop(_lblIq->rectTransform().parent(), kPulseTime);
    if (!_iqParticles)
        return;
    _iqParticles->SetActive(true);
    // Clear and Stop come before Play so that a burst still running starts over from nothing.
    for (Engine::ParticleSystem* burst : _iqParticles->GetComponentsInChildren<Engine::ParticleSystem>()) {
        burst->Clear();
        burst->Stop();
        burst->Play();
    }
    // The delayed call captures the particles' object instead of `this`, so hiding it does not go
    // through this controller.
    Engine::SceneObject* particles = _iqParticles;
    Tweens::DelayedCall(kIqParticlesTime, [particles] { particles->SetActive(false); }).SetTarget(particles);
}

void UserProgressController::BtnLivesPressed()
{
    // `false` asks for the popup without the avatar, and forRestart keeps its default of false.
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowMoreLives(false);
}

void UserProgressController::BtnInfoPressed()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowUserProfile();
}
