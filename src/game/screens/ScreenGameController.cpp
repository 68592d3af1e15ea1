#include "game/analytics/AnalyticsManager.h"
#include "game/screens/ScreenGameController.h"

#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/ui/CanvasLayoutController.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/device/SoundController.h"
#include "game/device/SoundsData.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/HintOverlay.h"
#include "game/puzzle/HintTargetCell.h"
#include "game/puzzle/Keyboard.h"
#include "game/puzzle/LevelsLoader.h"
#include "game/puzzle/Playfield.h"
#include "game/puzzle/Random.h"
#include "game/screens/BlockMistakesController.h"
#include "game/screens/GameManager.h"
#include "game/screens/PopupCheatMenuController.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/UserAvatarController.h"
#include "game/ui/ButtonExt.h"


#include <cmath>

using Engine::Tweens;

namespace {
void OnClick(ButtonExt* button, Engine::Component& owner, std::function<void()> action)
{
    if (Engine::Button* target = button ? button->button() : nullptr)
        target->onClick.Subscribe(owner, std::move(action));
}

void SetShown(ButtonExt* button, bool shown)
{
    if (button)
        button->gameObject().SetActive(shown);
}
} // namespace

void ScreenGameController::Register(Engine::ComponentRegistry& registry)
{
    using Self = ScreenGameController;
    auto type = registry.Add<ScreenGameController>("ScreenGameController");
    BaseProperties(type)
        .Reference<Engine::RectTransform>("navigationBar", [](Self& self, Engine::RectTransform* bar) { self._navigationBar = bar; })
        .Reference<ButtonExt>("btnBack", [](Self& self, ButtonExt* button) { self._btnBack = button; })
        .Reference<ButtonExt>("btnSettings", [](Self& self, ButtonExt* button) { self._btnSettings = button; })
        .Reference<ButtonExt>("btnHowTo", [](Self& self, ButtonExt* button) { self._btnHowTo = button; })
        .Reference<BlockMistakesController>("mistakes", [](Self& self, BlockMistakesController* block) { self._mistakes = block; })
        .Reference<UserAvatarController>("avatar", [](Self& self, UserAvatarController* avatar) { self._avatar = avatar; })
        .Reference<Playfield>("playfield", [](Self& self, Playfield* board) { self._playfield = board; })
        .Reference<HintOverlay>("hintOverlay", [](Self& self, HintOverlay* overlay) { self._hintOverlay = overlay; })
        .Reference<ButtonExt>("btnUseHint", [](Self& self, ButtonExt* button) { self._btnUseHint = button; })
        .Reference<Keyboard>("keyboard", [](Self& self, Keyboard* keyboard) { self._keyboard = keyboard; })
        .Reference<Engine::Graphic>("overlay", [](Self& self, Engine::Graphic* blocker) { self._overlay = blocker; })
        .References<Engine::Graphic>("hudObjectsToDisable",
                                     [](Self& self, std::vector<Engine::Graphic*> hud) { self._hudObjectsToDisable = std::move(hud); });
}

void ScreenGameController::RemapReferences(const Engine::CloneMap& map)
{
    ScreenController::RemapReferences(map);
    map.Remap(_navigationBar);
    map.Remap(_btnBack);
    map.Remap(_btnSettings);
    map.Remap(_btnHowTo);
    map.Remap(_mistakes);
    map.Remap(_avatar);
    map.Remap(_playfield);
    map.Remap(_hintOverlay);
    map.Remap(_btnUseHint);
    map.Remap(_keyboard);
    map.Remap(_overlay);
    for (auto*& graphic : _hudObjectsToDisable)
        map.Remap(graphic);
}

std::optional<float> ScreenGameController::LevelInfoPercentage(int levelIndex)
{
    CustomRandom::Random::seed(static_cast<std::int64_t>(levelIndex) * 19 + 19);
    if (CustomRandom::Random::value() >= 0.33f)
        return std::nullopt;
    const float v = CustomRandom::Random::value();
    const float a = levelIndex <= 101 ? static_cast<float>(80 - levelIndex / 2) : 30.0f;
    return a + (95.0f - a) * v;
}

bool ScreenGameController::TutorialPassed()
{
    const GameSaves* game = SavesManager::gameSaves();
    return game && game->tutorialState > TutorialState::Level1Step9FinishLastWord;
}

void ScreenGameController::OnEnable()
{
    ScreenController::OnEnable();
    _timeAtLastUpdate = Engine::Time::time();
    GameSaves::OnHintsCountChanged.Subscribe(*this, [this] { UpdateBtnUseHint(); });
    GameplaySaves::OnMistakesCountChanged.Subscribe(*this, [this] { CheckGameOver(); });
    Playfield::OnLevelSolved.Subscribe(*this, [this](float delay) { CompleteLevel(delay); });
    PopupCheatMenuController::OnNeedToCompleteLevelFromCheatMenu.Subscribe(*this, [this] {
        if (_playfield)
            _playfield->NeedToCompleteLevel();
    });
    OnClick(_btnBack, *this, [this] { BtnBackPressed(); });
    OnClick(_btnSettings, *this, [this] { BtnSettingsPressed(); });
    OnClick(_btnHowTo, *this, [this] { BtnInfoPressed(); });
    OnClick(_btnUseHint, *this, [this] { BtnUseHintPressed(); });
    if (_hintOverlay) {
        _hintOverlay->onTargetPressed.Subscribe(*this, [this](HintTargetCell& target) { BtnHintTargetPressed(target); });
        OnClick(_hintOverlay->parts().btnClose, *this, [this] { BtnCloseHintPressed(); });
        // The overlay is a key layer of its own: its back key goes the screen's way.
        _hintOverlay->onBackPressed.Subscribe(*this, [] {
            if (ScreenManager* screens = ScreenManager::Instance())
                screens->BackPressed();
        });
    }
}

void ScreenGameController::Start() { SetUp(); }

void ScreenGameController::SetUp()
{
    if (_setUp)
        return;
    _setUp = true;
    GameSaves* game = SavesManager::gameSaves();
    GameplaySaves* gameplay = SavesManager::gameplaySaves();
    LevelsLoader* levels = LevelsLoader::Instance();
    if (game && levels)
        _levelData = levels->LevelDataForLevelWithIndex(game->levelIndex, -1);
    if (!game || !gameplay || !_levelData) {
        Engine::Logger::Error("[ScreenGameController] no level to play at position " +
                              std::to_string(game ? game->levelIndex + 1 : 0) + "; back to the main screen");
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->SwitchScreen(GameScreen::Main, true);
        return;
    }
    if (!gameplay->started()) {
        gameplay->SetupLevelData(*_levelData);
        if (SavesManager* saves = SavesManager::Instance())
            saves->SaveData();
        _newLevelStarted = true;
    }
    _levelNumber = game->levelIndex + 1;
    game->attemptsNumber += 1;
    game->lastLevelName = _levelData->name;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->LogLevelStart(_levelNumber, game->attemptsNumber);
        analytics->LogBalance();
    }

    // The board measures its viewport while it builds, so the screen is laid out first.
    Engine::Canvas::FitRootCanvases(Engine::Runtime::Current().screen());
    if (_canvasLayoutController)
        _canvasLayoutController->UpdateContentLayout();
    Engine::LayoutRebuilder::ForceRebuild(rectTransform());
    if (_playfield) {
        _playfield->SetKeyboard(_keyboard);
        _playfield->BuildPlayfieldWithLevel(*_levelData);
    }

    if (_avatar) {
        UserAvatarController::SetHardLevel(!_levelData->secrets.empty());
        _avatar->UpdateHardSign();
        _avatar->SetLivesCount(game->livesCount);
        _avatar->SetDescription("Level " + std::to_string(_levelNumber));
    }
    if (_hintOverlay && _playfield && _btnUseHint)
        _hintOverlay->Initialize(*_playfield, _btnUseHint->rectTransform());
    UpdateBtnUseHint();
    DisableHintButtons(false);

    const bool passed = TutorialPassed();
    SetShown(_btnBack, passed);
    SetShown(_btnSettings, passed && ScreenManager::HasPopupTemplate(GamePopup::Settings));
    SetShown(_btnHowTo, passed && ScreenManager::HasPopupTemplate(GamePopup::HowToPlay));
    if (_mistakes) {
        _mistakes->SetBackgroundVisible(true);
        _mistakes->UpdateMistakesValue(gameplay->mistakes, false);
        _mistakes->gameObject().SetActive(passed);
    }
    if (_keyboard && _canvasLayoutController) {
        _keyboardDefaultYPos = -_canvasLayoutController->safeArea().bottom;
        Engine::RectTransform& keyboard = _keyboard->transform();
        keyboard.SetAnchoredPosition({keyboard.anchoredPosition().x, _keyboardDefaultYPos});
    }
    SetOverlayShown(true);
}

void ScreenGameController::SetOverlayShown(bool shown)
{
    if (_overlay)
        _overlay->gameObject().SetActive(shown);
}

bool ScreenGameController::inputBlocked() const { return _overlay && _overlay->gameObject().activeSelf(); }

void ScreenGameController::AnimateContent()
{
    SetUp();
    if (!_levelData)
        return;
    // The first level's guided steps bring the keyboard in themselves; until they
    // run here, every level opens with it.
    ShowKeyboard([this] {
        if (TutorialPassed())
            EnableHintButtons(true);
        SetOverlayShown(false);
    });

    const GameSaves* game = SavesManager::gameSaves();
    if (!game || !_newLevelStarted || game->levelIndex <= kFirstLevelWithInfo || game->tutorialState != TutorialState::Completed)
        return;
    if (const auto percentage = LevelInfoPercentage(game->levelIndex))
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->ShowLevelInfo(*percentage);
}

// The level's time counts the game time between frames, so the screen can sleep while
// the player thinks: whatever blocks play (a popup, an advert) runs frames to do it.
void ScreenGameController::Update()
{
    const float now = Engine::Time::time();
    const float elapsed = now - _timeAtLastUpdate;
    _timeAtLastUpdate = now;
    Sleep();
    if (!_levelData || GameManager::gameplayIsBlocked())
        return;
    if (GameplaySaves* gameplay = SavesManager::gameplaySaves())
        gameplay->time += elapsed;
}

void ScreenGameController::CheckGameOver()
{
    const GameplaySaves* gameplay = SavesManager::gameplaySaves();
    if (gameplay && gameplay->mistakes > 2)
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->ShowRevive();
}

void ScreenGameController::CompleteLevel(float delay)
{
    SetOverlayShown(true);
    Tweens::DelayedCall(delay, [this] {
        if (!_levelData)
            return;
        if (SoundController* sounds = SoundController::Instance())
            sounds->PlayAudioClip(SoundsData::Instance().win());
        const GameplaySaves* gameplay = SavesManager::gameplaySaves();
        const int seconds = gameplay && std::isfinite(gameplay->time) ? static_cast<int>(std::floor(std::max(gameplay->time, 0.0f))) : 0;
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->ShowLevelCompleted(*_levelData, seconds);
        if (SavesManager* saves = SavesManager::Instance())
            saves->CompleteLevel(*_levelData);
    }).SetTarget(this);
}

void ScreenGameController::UpdateBtnUseHint()
{
    if (!_btnUseHint)
        return;
    const GameSaves* game = SavesManager::gameSaves();
    const int hints = game ? game->hintsCount : 0;
    if (Engine::Image* icon = _btnUseHint->icon())
        icon->gameObject().SetActive(hints <= 0);
    _btnUseHint->SetBadgeActive(hints > 0, std::to_string(hints), false);
}

void ScreenGameController::EnableHintButtons(bool animated)
{
    if (!_btnUseHint)
        return;
    Engine::RectTransform& button = _btnUseHint->rectTransform();
    button.gameObject().SetActive(true);
    if (animated) {
        Tweens::AnchorPosX(button, kHintButtonShownX, kSlideTime);
        return;
    }
    Tweens::Kill(&button);
    button.SetAnchoredPosition({kHintButtonShownX, button.anchoredPosition().y});
}

void ScreenGameController::DisableHintButtons(bool animated)
{
    if (!_btnUseHint)
        return;
    Engine::RectTransform& button = _btnUseHint->rectTransform();
    if (animated) {
        Tweens::AnchorPosX(button, kHintButtonHiddenX, kSlideTime).OnComplete([&button] { button.gameObject().SetActive(false); });
        return;
    }
    Tweens::Kill(&button);
    button.SetAnchoredPosition({kHintButtonHiddenX, button.anchoredPosition().y});
    button.gameObject().SetActive(false);
}

void ScreenGameController::BtnUseHintPressed()
{
    const GameSaves* game = SavesManager::gameSaves();
    if (game && game->hintsCount >= 1) {
        ShowHintOverlay();
        return;
    }
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowRewardedVideo(RewardedPlacement::FreeHint, [this] { ProcessRewardedVideo(); });
}

void ScreenGameController::ProcessRewardedVideo()
{
    if (GameSaves* game = SavesManager::gameSaves())
        game->IncrementHints(1);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogGotItem(ItemType::hint, 1, ItemGetReason::rewarded_video);
    UpdateBtnUseHint();
    ShowHintOverlay();
}

void ScreenGameController::ShowHintOverlay()
{
    DisableHintButtons(true);
    if (_hintOverlay)
        _hintOverlay->Show();
}

void ScreenGameController::HideHintOverlay()
{
    if (!_hintOverlay)
        return;
    _hintOverlay->Hide([this] { EnableHintButtons(true); });
}

void ScreenGameController::BtnHintTargetPressed(const HintTargetCell& target)
{
    HideHintOverlay();
    GameSaves* game = SavesManager::gameSaves();
    if (!game || !_playfield)
        return;
    if (!game->IncrementHints(-1)) {
        _playfield->SelectActiveCell();
        return;
    }
    UpdateBtnUseHint();
    _playfield->SolveCellWithIndex(target.i(), target.j());
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->LogHintUsed(target.i(), target.j());
        analytics->LogSpendItem(ItemType::hint, 1, ItemSpendReason::use_hint);
    }
}

void ScreenGameController::ShowKeyboard(std::function<void()> callback)
{
    if (!_keyboard) {
        if (callback)
            callback();
        return;
    }
    Engine::RectTransform& keyboard = _keyboard->transform();
    Tweens::AnchorPosY(keyboard, keyboard.sizeDelta().y, kSlideTime).OnComplete(std::move(callback));
}

void ScreenGameController::HideKeyboard(std::function<void()> callback)
{
    if (!_keyboard) {
        if (callback)
            callback();
        return;
    }
    Tweens::AnchorPosY(_keyboard->transform(), _keyboardDefaultYPos, kSlideTime).OnComplete(std::move(callback));
}

void ScreenGameController::BtnBackPressed()
{
    if (_hintOverlay && _hintOverlay->shown()) {
        HideHintOverlay();
        return;
    }
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchScreen(GameScreen::Main, true);
}

void ScreenGameController::CloseWithBackButton()
{
    if (_btnBack && _btnBack->gameObject().activeInHierarchy())
        BtnBackPressed();
}

void ScreenGameController::BtnInfoPressed()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowHowToPlay();
}

void ScreenGameController::BtnSettingsPressed()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowSettings(true);
}

void ScreenGameController::DisableHUD()
{
    for (Engine::Graphic* graphic : _hudObjectsToDisable)
        graphic->SetEnabled(false);
}

void ScreenGameController::EnableHUD()
{
    for (Engine::Graphic* graphic : _hudObjectsToDisable)
        graphic->SetEnabled(true);
}

void ScreenGameController::StopAllAnimations()
{
    Tweens::Kill(this);
    if (_keyboard)
        Tweens::Kill(&_keyboard->transform());
    if (_btnUseHint)
        Tweens::Kill(&_btnUseHint->rectTransform());
}
