/*
 * Runs one level on screen, from loading it to handing its result to the completion page. SetUp
 * opens the session, builds the board and leaves an overlay up that blocks input; AnimateContent
 * then slides the keyboard in and lifts the overlay. The session is shared with the board and the
 * mistakes indicator, and while it is null the clock and the layout do nothing. Events from the
 * save, the board, the lessons and the buttons drive the rest, and ProcessTutorial picks what to
 * show from the tutorial state in the save.
 */
#include "game/analytics/AnalyticsManager.h"
#include "game/screens/ScreenGameController.h"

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
#include "game/level/LevelSession.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/model/ChallengeCalendar.h"
#include "game/puzzle/model/ChallengeLevels.h"
#include "game/puzzle/BoardTheme.h"
#include "game/puzzle/HintOverlay.h"
#include "game/puzzle/HintTargetCell.h"
#include "game/puzzle/Keyboard.h"
#include "game/puzzle/KeyboardTheme.h"
#include "game/puzzle/model/LevelsLoader.h"
#include "game/puzzle/Playfield.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/puzzle/model/Random.h"
#include "game/puzzle/TutorialOverlay.h"
#include "game/screens/BlockMistakesController.h"
#include "game/screens/GameScreenLayout.h"
#include "game/screens/GameManager.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/UserAvatarController.h"
#include "game/ui/ButtonExt.h"


#include <cmath>

using Engine::Tweens;

namespace {
// A null button, or one without an inner Button, is passed over and its action dropped, so a
// screen may lack any of these controls.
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
        .Reference("navigationBar", &Self::_navigationBar)
        .Reference("keyboardBase", &Self::_keyboardBase)
        .Reference("btnBack", &Self::_btnBack)
        .Reference("btnSettings", &Self::_btnSettings)
        .Reference("btnHowTo", &Self::_btnHowTo)
        .Reference("mistakes", &Self::_mistakes)
        .Reference("avatar", &Self::_avatar)
        .Reference("playfield", &Self::_playfield)
        .Reference("hintOverlay", &Self::_hintOverlay)
        .Reference("btnUseHint", &Self::_btnUseHint)
        .Reference("keyboard", &Self::_keyboard)
        .Reference("overlay", &Self::_overlay)
        .Reference("tutorialOverlayMistakes", &Self::_tutorialOverlayMistakes)
        .Reference("tutorialOverlayLockers", &Self::_tutorialOverlayLockers)
        .Reference("tutorialOverlayHiddenLetters", &Self::_tutorialOverlayHiddenLetters)
        .Reference("tutorialLayer", &Self::_tutorialLayer)
        .References("hudObjectsToDisable", &Self::_hudObjectsToDisable);
}

// The main path takes its index from the save, while daily and event levels are looked up by the
// day in `played`. An absent loader, name or chapter gives nullopt, which SetUp answers by going
// back to the main screen.
std::optional<GlyphicaLevel> ScreenGameController::LoadLevel(const PlayedLevel& played, const GameSaves& game)
{
    const ChallengeLevels* challenges = ChallengeLevels::Instance();
    switch (played.kind) {
    case PlayedLevel::Kind::Main:
        if (const LevelsLoader* levels = LevelsLoader::Instance())
            return levels->LevelDataForLevelWithIndex(game.levelIndex, -1);
        return std::nullopt;
    case PlayedLevel::Kind::Daily: {
        // Null challenges give an empty name, so the next line dereferences the pointer only when
        // it is set.
        const std::string name = challenges ? challenges->DailyLevelName(played.day) : std::string();
        return name.empty() ? std::nullopt : challenges->Level(name);
    }
    case PlayedLevel::Kind::Event: {
        const auto chapter = challenges ? challenges->EventChapter(played.day) : std::nullopt;
        // The place in the event is zero-based: a chapter of 5 levels accepts 0 to 4. The negative
        // check has to come before the cast to size_t, which would turn -1 into a huge index.
        if (!chapter || played.level < 0 || played.level >= static_cast<int>(chapter->levels.size()))
            return std::nullopt;
        return challenges->Level(chapter->levels[static_cast<std::size_t>(played.level)]);
    }
    }
    return std::nullopt;
}

// Words the log line for a level that could not be loaded. Places are counted from one here, so
// levelIndex 11 reads "at position 12"; without a save the main path reads position 0.
std::string ScreenGameController::DescriptionOf(const PlayedLevel& played, const GameSaves* game)
{
    switch (played.kind) {
    case PlayedLevel::Kind::Daily:
        return "for the daily challenge of " + ChallengeCalendar::IsoDate(played.day);
    case PlayedLevel::Kind::Event:
        return "at place " + std::to_string(played.level + 1) + " of the event of the week of " + ChallengeCalendar::IsoDate(played.day);
    case PlayedLevel::Kind::Main:
        break;
    }
    return "at position " + std::to_string(game ? game->levelIndex + 1 : 0);
}

std::optional<float> ScreenGameController::LevelInfoPercentage(int levelIndex)
{
    // Seeding from the index makes the answer repeatable for a given level: index 20 always seeds
    // 399. The first draw decides whether there is a percentage at all and the second sets it, so
    // another draw in between would change the results. The cast widens before multiplying, which
    // keeps large indexes from overflowing int.
    CustomRandom::Random::seed(static_cast<std::int64_t>(levelIndex) * 19 + 19);
    if (CustomRandom::Random::value() >= 0.33f)
        return std::nullopt;
    const float v = CustomRandom::Random::value();
    // The lower bound falls as levels go by, with an integer halving: index 21 gives 80 - 10 = 70,
    // and 101 gives 80 - 50 = 30, where the constant takes over without a jump. A second draw of
    // 0.5 at index 21 yields 70 + 25 * 0.5 = 82.5.
    const float a = levelIndex <= 101 ? static_cast<float>(80 - levelIndex / 2) : 30.0f;
    return a + (95.0f - a) * v;
}

// Null until SetUp has made the session. The pointer refers into the session, so a caller must not
// keep it longer than that.
const GlyphicaLevel* ScreenGameController::levelData() const { return _session ? &_session->level() : nullptr; }

LevelSession* ScreenGameController::ActiveSession()
{
    ScreenManager* screens = ScreenManager::Instance();
    // The cast gives null both for no active screen and for a screen of another type, so callers
    // have one case to check.
    const auto* game = screens ? dynamic_cast<const ScreenGameController*>(screens->activeScreen()) : nullptr;
    return game ? game->session() : nullptr;
}

bool ScreenGameController::TutorialPassed()
{
    const GameSaves* game = SavesManager::gameSaves();
    // The comparison relies on the order in which TutorialState declares its values: moving a
    // state across Level1Step9FinishLastWord changes what counts as passed. Without a save the
    // answer is no.
    return game && game->tutorialState > TutorialState::Level1Step9FinishLastWord;
}

void ScreenGameController::OnEnable()
{
    ScreenController::OnEnable();
    // Sets the clock's starting point, so the first Update does not count game time that went by
    // before the screen was enabled.
    _timeAtLastUpdate = Engine::Time::time();
    GameSaves::OnHintsCountChanged.Subscribe(*this, [this] { UpdateBtnUseHint(); });
    GameplaySaves::OnMistakesCountChanged.Subscribe(*this, [this] { CheckGameOver(); });
    Playfield::OnLevelSolved.Subscribe(*this, [this](float delay) { CompleteLevel(delay); });
    Playfield::OnNeedToProcessTutorial.Subscribe(*this, [this] { ProcessTutorial(); });
    for (TutorialOverlay* lesson : {_tutorialOverlayMistakes, _tutorialOverlayLockers, _tutorialOverlayHiddenLetters}) {
        if (!lesson)
            continue;
        lesson->onPressed.Subscribe(*this, [this] { TutorialOverlayPressed(); });
        // A back press over a lesson goes through the screen manager, so it takes the same way as
        // the back key elsewhere instead of acting on this screen directly.
        lesson->onBackPressed.Subscribe(*this, [] {
            if (ScreenManager* screens = ScreenManager::Instance())
                screens->BackPressed();
        });
    }
    OnNeedToCompleteLevelFromCheatMenu.Subscribe(*this, [this] {
        if (_playfield)
            _playfield->NeedToCompleteLevel();
    });
    // A layout change may arrive before the level is set up; LayOut ignores it until there is a
    // session.
    if (_canvasLayoutController)
        _canvasLayoutController->onContentLayoutChanged.Subscribe(*this, [this] { LayOut(); });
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

// Start and AnimateContent both call this, and whichever comes first does the work.
void ScreenGameController::SetUp()
{
    if (_setUp)
        return;
    // Set before anything can fail, so a level that cannot be loaded is reported and left once,
    // not again on the second call.
    _setUp = true;
    GameSaves* game = SavesManager::gameSaves();
    const SavesManager* saves = SavesManager::Instance();
    _played = saves ? saves->played() : PlayedLevel{};
    const GameplaySaves* gameplay = SavesManager::levelRecord();
    std::optional<GlyphicaLevel> level;
    if (game)
        level = LoadLevel(_played, *game);
    // The save supplies lives and tutorial state, the record supplies the mistakes already made,
    // and the level supplies the board. If one is absent, _session stays null and AnimateContent
    // returns early because of it.
    if (!game || !gameplay || !level) {
        Engine::Logger::Error("[ScreenGameController] no level to play " + DescriptionOf(_played, game) + "; back to the main screen");
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->SwitchScreen(GameScreen::Main, true);
        return;
    }
    // Indexes are zero-based and titles count from one: levelIndex 11 becomes "Level 12". Only the
    // main path sets _levelNumber, so for a challenge CompleteLevel passes on whatever the member
    // held before.
    switch (_played.kind) {
    case PlayedLevel::Kind::Main:
        _levelNumber = game->levelIndex + 1;
        _title = "Level " + std::to_string(_levelNumber);
        break;
    case PlayedLevel::Kind::Daily:
        _title = ChallengeCalendar::ShortDayAndMonth(_played.day);
        break;
    case PlayedLevel::Kind::Event:
        _title = "Event " + std::to_string(_played.level + 1) + "/" + std::to_string(EventLevelSaves::kLevelsInChapter);
        break;
    }
    // The level is moved into the session, so from here on it must be read through
    // _session->level() and not through the local optional.
    _session = std::make_shared<LevelSession>(std::move(*level), LevelSession::Played(_played));
    // Kept for AnimateContent, which offers the level info only when this is true.
    _newLevelStarted = _session->Open();

    // The board measures its viewport while it builds, so the screen is laid out first.
    Engine::Canvas::FitRootCanvases(Engine::Runtime::Current().screen());
    if (_canvasLayoutController)
        _canvasLayoutController->UpdateContentLayout();
    Engine::LayoutRebuilder::ForceRebuild(rectTransform());
    if (_playfield) {
        _playfield->SetKeyboard(_keyboard);
        _playfield->SetTutorialLayer(_tutorialLayer);
        _playfield->SetTutorialEnabled(true);
        _playfield->BuildPlayfieldWithLevel(_session);
    }

    if (_avatar) {
        // A level with at least one secret is marked hard. The mark is set on the class first, and
        // this avatar's sign is updated after it.
        UserAvatarController::SetHardLevel(!_session->level().secrets.empty());
        _avatar->UpdateHardSign();
        _avatar->SetLivesCount(game->livesCount);
        _avatar->SetDescription(_title);
    }
    // The board is built by now, so this pass can ask it how well it fits; a pass before the build
    // gets an empty fit.
    LayOut();
    if (_hintOverlay && _playfield && _btnUseHint && _keyboard)
        _hintOverlay->Initialize(*_playfield, _btnUseHint->rectTransform(), _keyboard->transform());
    UpdateBtnUseHint();
    DisableHintButtons(false);

    // During the first lessons the back, settings and how-to buttons and the mistakes indicator
    // stay hidden. Hiding the back button switches off the back key as well, since
    // CloseWithBackButton tests whether that button is active.
    const bool passed = TutorialPassed();
    SetShown(_btnBack, passed);
    SetShown(_btnSettings, passed && ScreenManager::HasPopupTemplate(GamePopup::Settings));
    SetShown(_btnHowTo, passed && ScreenManager::HasPopupTemplate(GamePopup::HowToPlay));
    if (_mistakes) {
        _mistakes->Follow(_session);
        _mistakes->SetBackgroundVisible(true);
        _mistakes->UpdateMistakesValue(gameplay->mistakes, false);
        _mistakes->gameObject().SetActive(passed);
    }
    if (_keyboard) {
        // LayOut has updated the hidden height by this point, so the keyboard starts from there
        // and ShowKeyboard can slide it in.
        Engine::RectTransform& keyboard = _keyboard->transform();
        keyboard.SetAnchoredPosition({keyboard.anchoredPosition().x, _keyboardDefaultYPos});
    }
    for (TutorialOverlay* lesson : {_tutorialOverlayMistakes, _tutorialOverlayLockers, _tutorialOverlayHiddenLetters})
        if (lesson)
            lesson->gameObject().SetActive(false);
    // Input stays blocked from here until a keyboard callback in AnimateContent or ProcessTutorial
    // lifts the overlay.
    SetOverlayShown(true);
}

namespace {
// `part` takes `area` of its parent, given from the parent's lower left corner.
void Place(Engine::RectTransform& part, const Engine::Rect& area)
{
    // With both anchors on the parent's corner, size and position are plain distances. The
    // position refers to the pivot, so its share of the size is added: an area at x 100 with width
    // 400 and a pivot of 0.5 is placed at 300.
    part.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    const Engine::Vector2 pivot = part.pivot();
    part.SetSizeDelta(area.size());
    part.SetAnchoredPosition({area.x + pivot.x * area.width, area.y + pivot.y * area.height});
}
} // namespace

// Plans the areas from the content's size and the board's fit, then moves the parts into them. It
// runs again whenever the content layout changes, so it sets places outright and does not add to
// earlier ones.
void ScreenGameController::LayOut()
{
    if (!_setUp || !_session || !_canvasLayoutController || !_canvasLayoutController->content())
        return;
    const BoardTheme& theme = BoardTheme::Instance();
    GameScreenLayout::Sizes sizes;
    sizes.navigationBarHeight = theme.navigationBarHeight;
    sizes.playerPanelHeight = theme.playerPanelHeight;
    sizes.columnWidth = theme.screenColumnWidth;
    sizes.margin = theme.boardSideMargin;
    sizes.sideBySideGain = theme.sideBySideGain;
    // A height in the keyboard theme replaces the default in Sizes. The entry must hold a float,
    // because std::get throws on another type.
    if (const auto height = KeyboardTheme::Instance().Value("height"))
        sizes.keyboardHeight = std::get<float>(*height);
    const Engine::Rect area = _canvasLayoutController->content()->rect();
    Playfield* board = _playfield && _playfield->built() ? _playfield : nullptr;
    const GameScreenLayout::Plan plan = GameScreenLayout::For(
        area.width, area.height, [board](float width, float height) { return board ? board->FitFor(width, height) : BoardLayout::Result{}; },
        sizes);

    if (_navigationBar)
        Place(*_navigationBar, plan.navigationBar);
    if (_avatar) {
        // The panel at the row's left end, the hint button centred at its right end.
        Engine::RectTransform& panel = _avatar->rectTransform();
        panel.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        panel.SetPivot({0.0f, 0.5f});
        panel.SetAnchoredPosition({plan.playerPanel.x + theme.boardSideMargin, plan.playerPanel.center().y});
    }
    if (_btnUseHint && area.width > 0.0f && area.height > 0.0f) {
        Engine::RectTransform& hint = _btnUseHint->rectTransform();
        // Anchors are fractions of the content, hence the test for a positive size above: a right
        // end at 900 of 1200 gives 0.75. The x offset is kept as it is because EnableHintButtons
        // and DisableHintButtons slide the button along it.
        const Engine::Vector2 anchor{plan.playerPanel.xMax() / area.width, plan.playerPanel.center().y / area.height};
        hint.SetAnchors(anchor, anchor);
        hint.SetAnchoredPosition({hint.anchoredPosition().x, 0.0f});
    }
    if (_keyboard && area.width > 0.0f) {
        Engine::RectTransform& keyboard = _keyboard->transform();
        keyboard.SetAnchors({plan.keyboard.x / area.width, 0.0f}, {plan.keyboard.xMax() / area.width, 0.0f});
        keyboard.SetSizeDelta({0.0f, plan.keyboard.height});
        // Its hidden place is under the screen's edge, wherever that is now.
        const float hidden = -_canvasLayoutController->safeArea().bottom;
        // This has to compare with the old hidden height, before the next line replaces it. If the
        // bottom inset grows from 0 to 34, a keyboard resting at 0 moves to -34, while one that is
        // on display or sliding is left where it is.
        const bool out = std::fabs(keyboard.anchoredPosition().y - _keyboardDefaultYPos) < 0.5f;
        _keyboardDefaultYPos = hidden;
        if (out && !Tweens::IsTweening(&keyboard))
            keyboard.SetAnchoredPosition({keyboard.anchoredPosition().x, hidden});
        _keyboard->LayOut();
    }
    if (_keyboardBase) {
        // Under the keyboard, from its foot down to the screen's edge.
        const CanvasLayoutController::SafeArea& insets = _canvasLayoutController->safeArea();
        _keyboardBase->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        _keyboardBase->SetPivot({0.0f, 0.0f});
        // The extra unit makes the strip overlap the keyboard's foot, so no gap shows between
        // them: a bottom inset of 34 gives a strip 35 high. The left inset is added below because
        // the plan counts from the content's edge and the strip from its own parent's.
        _keyboardBase->SetSizeDelta({plan.keyboard.width, insets.bottom + 1.0f});
        _keyboardBase->SetAnchoredPosition({insets.left + plan.keyboard.x, 0.0f});
    }
    if (_playfield) {
        // The board's area is set before its own LayOut, which has to work with the new size.
        Place(_playfield->rectTransform(), plan.board);
        _playfield->LayOut();
    }
    // The hint overlay and the lessons follow once the board is laid out, because they point at
    // cells that may just have moved.
    if (_hintOverlay)
        _hintOverlay->PlaceOver();
    for (TutorialOverlay* lesson : {_tutorialOverlayMistakes, _tutorialOverlayLockers, _tutorialOverlayHiddenLetters})
        if (lesson) {
            lesson->PlaceCard(plan.keyboard);
            lesson->FollowFocuses();
        }
    // The mistakes lifted above their lesson's dimming stay where the bar holds them.
    if (_mistakes && _navigationBar && _mistakes->rectTransform().parent() != _navigationBar)
        _mistakes->rectTransform().SetPosition(_navigationBar->TransformPoint(_navigationBar->rect().center()));
}

void ScreenGameController::SetOverlayShown(bool shown)
{
    if (_overlay)
        _overlay->gameObject().SetActive(shown);
}

bool ScreenGameController::inputBlocked() const { return _overlay && _overlay->gameObject().activeSelf(); }

// Slides the keyboard in and leaves unblocking input, bringing in the hint button and starting the
// lesson to the slide's end. The revive check and the level info do not wait for the slide.
void ScreenGameController::AnimateContent()
{
    SetUp();
    if (!_session)
        return;
    const GameSaves* game = SavesManager::gameSaves();
    // At the very first step the lesson brings the keyboard in itself.
    if (game && game->tutorialState == TutorialState::Level1Step1Letter1) {
        // The overlay stays up on this path. The case for Level1Step2Letter1Keyb later shows the
        // keyboard and lifts it.
        ProcessTutorial();
        return;
    }
    ShowKeyboard([this] {
        if (TutorialPassed())
            EnableHintButtons(true);
        SetOverlayShown(false);
        // The lesson's hands point at keys, so it starts once the keyboard is in.
        ProcessTutorial();
    });
    // A level left from the revive offer comes back to it.
    CheckGameOver();

    // The info is for a main path level that was newly started, lies beyond kFirstLevelWithInfo
    // and finds the tutorial completed. Even then LevelInfoPercentage may give nothing, and no
    // info appears.
    if (!game || _played.kind != PlayedLevel::Kind::Main || tutorialOverlayVisible() || !_newLevelStarted ||
        game->levelIndex <= kFirstLevelWithInfo ||
        game->tutorialState != TutorialState::Completed)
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
    // The starting point moves on in blocked frames too, so time under a popup is dropped and not
    // added later. If play is blocked from 10.0 to 25.0 and the next frame comes at 25.1, only 0.1
    // is counted.
    _timeAtLastUpdate = now;
    Sleep();
    if (_session && !GameManager::gameplayIsBlocked())
        _session->AddPlayTime(elapsed);
}

void ScreenGameController::CheckGameOver()
{
    if (_session && _session->AtMistakeLimit())
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->ShowRevive();
}

// The session has recorded the level already; the page waits for the board's end.
void ScreenGameController::CompleteLevel(float delay)
{
    SetOverlayShown(true);
    // The call is tied to this screen as its target, so StopAllAnimations cancels it when the
    // screen is destroyed; otherwise the lambda could run with a dangling `this`.
    Tweens::DelayedCall(delay, [this] {
        if (!_session)
            return;
        if (SoundController* sounds = SoundController::Instance())
            sounds->PlayAudioClip(SoundsData::Instance().win());
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->ShowLevelCompleted(_session->level(), _session->playSeconds(), _levelNumber);
    }).SetTarget(this);
}

void ScreenGameController::UpdateBtnUseHint()
{
    if (!_btnUseHint)
        return;
    const GameSaves* game = SavesManager::gameSaves();
    const int hints = game ? game->hintsCount : 0;
    // Icon and badge take turns: with 3 hints the badge reads 3 and the icon is off, and with none
    // the icon shows, as a press then asks for a video.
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
    // A slide still running would overwrite the position set next, so it is ended first.
    Tweens::Kill(&button);
    button.SetAnchoredPosition({kHintButtonShownX, button.anchoredPosition().y});
}

void ScreenGameController::DisableHintButtons(bool animated)
{
    if (!_btnUseHint)
        return;
    Engine::RectTransform& button = _btnUseHint->rectTransform();
    if (animated) {
        // The button is switched off only after sliding out, so the movement can be seen. The
        // lambda holds a reference to it, which is why StopAllAnimations also kills the tweens on
        // this button.
        Tweens::AnchorPosX(button, kHintButtonHiddenX, kSlideTime).OnComplete([&button] { button.gameObject().SetActive(false); });
        return;
    }
    Tweens::Kill(&button);
    button.SetAnchoredPosition({kHintButtonHiddenX, button.anchoredPosition().y});
    button.gameObject().SetActive(false);
}

// No hint is spent here. The overlay lets the player choose a cell, and BtnHintTargetPressed uses
// the hint. With none left, the video's reward adds one and opens the same overlay.
void ScreenGameController::BtnUseHintPressed()
{
    if (_session && _session->hintsCount() >= 1) {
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
    // The button's return is left to Hide's callback, which undoes the DisableHintButtons made in
    // ShowHintOverlay.
    _hintOverlay->Hide([this] { EnableHintButtons(true); });
}

void ScreenGameController::BtnHintTargetPressed(const HintTargetCell& target)
{
    HideHintOverlay();
    if (!_session || !_playfield)
        return;
    // The overlay closes whatever the result. When the session refuses the hint, the selection
    // goes back to the active cell and the button's count is not refreshed.
    if (!_session->UseHint(target.i(), target.j())) {
        _playfield->SelectActiveCell();
        return;
    }
    UpdateBtnUseHint();
}

void ScreenGameController::ShowKeyboard(std::function<void()> callback)
{
    // Without a keyboard the callback still runs, at once, because the callers rely on it to lift
    // the input overlay.
    if (!_keyboard) {
        if (callback)
            callback();
        return;
    }
    Engine::RectTransform& keyboard = _keyboard->transform();
    // The shown position equals the keyboard's own height: one 300 high slides to y 300, up from
    // the hidden place that LayOut computed below the content's edge.
    Tweens::AnchorPosY(keyboard, keyboard.sizeDelta().y, kSlideTime).OnComplete(std::move(callback));
}

void ScreenGameController::HideKeyboard(std::function<void()> callback)
{
    if (!_keyboard) {
        if (callback)
            callback();
        return;
    }
    // The target is read when the slide starts, so it is the hidden height from the latest LayOut.
    Tweens::AnchorPosY(_keyboard->transform(), _keyboardDefaultYPos, kSlideTime).OnComplete(std::move(callback));
}

void ScreenGameController::BtnBackPressed()
{
    // While the hint overlay is open, the first press closes only that; it takes another press to
    // leave the level.
    if (_hintOverlay && _hintOverlay->shown()) {
        HideHintOverlay();
        return;
    }
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchScreen(GameScreen::Main, true);
}

void ScreenGameController::CloseWithBackButton()
{
    // The key is a press of the back button, and the input blocker covers that button: above all
    // from the level's completion on, so a solved level reaches its page and is recorded.
    if (_btnBack && _btnBack->gameObject().activeInHierarchy() && !inputBlocked())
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
    // Only the graphics are switched off. Their objects stay active, so EnableHUD has nothing else
    // to restore.
    for (Engine::Graphic* graphic : _hudObjectsToDisable)
        graphic->SetEnabled(false);
}

void ScreenGameController::EnableHUD()
{
    for (Engine::Graphic* graphic : _hudObjectsToDisable)
        graphic->SetEnabled(true);
}

// ScreenController::OnDestroy calls this. It ends the delayed completion, the keyboard's slide and
// the hint button's slide, whose callbacks refer to this screen or its parts and must not fire
// after it is gone.
void ScreenGameController::StopAllAnimations()
{
    Tweens::Kill(this);
    if (_keyboard)
        Tweens::Kill(&_keyboard->transform());
    if (_btnUseHint)
        Tweens::Kill(&_btnUseHint->rectTransform());
}

// --- tutorial

bool ScreenGameController::tutorialOverlayVisible() const
{
    for (const TutorialOverlay* lesson : {_tutorialOverlayMistakes, _tutorialOverlayLockers, _tutorialOverlayHiddenLetters})
        if (lesson && lesson->shown())
            return true;
    return false;
}

void ScreenGameController::LogTutorialStart()
{
    const GameSaves* game = SavesManager::gameSaves();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(); analytics && game)
        analytics->LogTutorialStartStep(game->tutorialState);
}

void ScreenGameController::MoveMistakesTo(Engine::SceneObject* parent, int index)
{
    if (!_mistakes || !parent)
        return;
    Engine::RectTransform& indicator = _mistakes->rectTransform();
    // The position is read before the change of parent and written back after it, so the indicator
    // does not jump when its parent's place differs.
    const Engine::Vector2 place = indicator.position();
    _mistakes->gameObject().SetParent(parent, index);
    indicator.SetPosition(place);
}

int ScreenGameController::GetRandomPointedCellByLocker(int lockedCell) const
{
    // Without a built board the locked cell itself is returned, so the caller still gets an index
    // to compare.
    return _playfield && _playfield->built() ? _playfield->model().GetRandomPointedCellByLocker(lockedCell) : lockedCell;
}

// Acts on the tutorial state found in the save. It runs on entry to the level and again whenever
// the board raises OnNeedToProcessTutorial, so a lesson can also begin on a level that is
// reopened. States without a case here change nothing.
void ScreenGameController::ProcessTutorial()
{
    GameSaves* game = SavesManager::gameSaves();
    if (!game || !_playfield)
        return;
    switch (game->tutorialState) {
    case TutorialState::Level1Step1Letter1:
        _playfield->ProcessTutorial();
        break;
    case TutorialState::Level1Step2Letter1Keyb:
        ShowKeyboard([this] { SetOverlayShown(false); });
        break;
    case TutorialState::Level1Step7FirstWordOnly:
        // Input is blocked while the keyboard slides away, because the board completes the step
        // only at the end of the slide.
        SetOverlayShown(true);
        HideKeyboard([this] {
            if (_playfield)
                _playfield->CompleteTutorialStep();
            SetOverlayShown(false);
        });
        break;
    case TutorialState::Level1Step9FinishLastWord:
        SetOverlayShown(true);
        // The navigation keys are enabled once the keyboard is fully in and before the overlay
        // lifts, so they are ready when input returns.
        ShowKeyboard([this] {
            if (_keyboard)
                _keyboard->EnableNavigationKeys();
            SetOverlayShown(false);
        });
        break;
    case TutorialState::Mistakes:
        if (!_tutorialOverlayMistakes)
            break;
        _tutorialOverlayMistakes->Show();
        if (_mistakes) {
            // The index has to be read before the move, since afterwards it would count among the
            // lesson's children. TutorialOverlayPressed uses it to put the indicator back in its
            // old order in the bar.
            _mistakesSiblingIndex = _mistakes->gameObject().GetSiblingIndex();
            MoveMistakesTo(&_tutorialOverlayMistakes->gameObject(), -1);
        }
        LogTutorialStart();
        break;
    case TutorialState::Lockers1: {
        const std::vector<int>& locked = _playfield->lockedCells();
        if (locked.empty() || !_tutorialOverlayLockers)
            break;
        // The lesson ends when the pointed cell is solved, so that cell must be selectable.
        const auto lesson = _playfield->model().TutorialLockersCells();
        if (!lesson) {
            Engine::Logger::Warning("[ScreenGameController] no lock of this level points at an open cell; the lockers lesson waits");
            break;
        }
        const auto [lockedCell, pointed] = *lesson;
        // A mismatch is only logged: the lesson keeps the pair from TutorialLockersCells. Calling
        // front() is allowed because an empty list has already left the case above.
        if (pointed != GetRandomPointedCellByLocker(locked.front()))
            Engine::Logger::Warning("[ScreenGameController] the first lock points at a cell that is not open; the lesson shows cell " +
                                    std::to_string(lockedCell) + " and its neighbour " + std::to_string(pointed));
        // Takes the button away at once, which also ends the slide-in that AnimateContent's
        // callback starts just before calling here. The HiddenLetters case brings it back.
        DisableHintButtons(false);
        _tutorialOverlayLockers->Show();
        const auto& cells = _playfield->cells();
        for (const int k : {lockedCell, pointed})
            if (k >= 0 && k < static_cast<int>(cells.size()))
                _tutorialOverlayLockers->CreateFocusTransform(*cells[static_cast<std::size_t>(k)], true);
        // The board must know the pointed cell before it processes this state, so the order of
        // these two lines matters.
        _playfield->tutorialLockersPointedCell = pointed;
        _playfield->ProcessTutorial();
        LogTutorialStart();
        break;
    }
    case TutorialState::Lockers2:
        DisableHintButtons(false);
        if (_tutorialOverlayLockers)
            _tutorialOverlayLockers->Hide();
        break;
    case TutorialState::HiddenLetters: {
        if (_btnUseHint && !_btnUseHint->gameObject().activeSelf())
            EnableHintButtons(true);
        const auto hidden = _playfield->hiddenLetters();
        // On a level without hidden letters the case ends here with nothing logged and the saved
        // state unchanged, so the lesson stays due.
        if (hidden.empty() || !_tutorialOverlayHiddenLetters)
            break;
        _tutorialOverlayHiddenLetters->Show();
        for (const Engine::Label* letter : hidden)
            _tutorialOverlayHiddenLetters->CreateFocusTransform(*letter);
        LogTutorialStart();
        break;
    }
    default:
        break;
    }
}

void ScreenGameController::TutorialOverlayPressed()
{
    GameSaves* game = SavesManager::gameSaves();
    if (!game)
        return;
    // The state is copied because IncrementTutorialStep changes the save's value, while the code
    // below still needs to know which lesson was just finished. Only these two lessons end with a
    // tap; in the other states a press does nothing.
    const TutorialState state = game->tutorialState;
    if (state != TutorialState::HiddenLetters && state != TutorialState::Mistakes)
        return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogTutorialCompleteStep(state);
    game->IncrementTutorialStep();
    if (state == TutorialState::HiddenLetters) {
        if (_tutorialOverlayHiddenLetters)
            _tutorialOverlayHiddenLetters->Hide();
        return;
    }
    // The indicator returns to the bar in Hide's callback, not before, so it is not put back under
    // the dimming while the lesson is still closing.
    if (_tutorialOverlayMistakes)
        _tutorialOverlayMistakes->Hide([this] {
            if (_navigationBar)
                MoveMistakesTo(&_navigationBar->gameObject(), _mistakesSiblingIndex);
        });
}
