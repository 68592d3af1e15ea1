#pragma once

#include "game/progress/PlayedLevel.h"
#include "game/puzzle/model/GlyphicaLevel.h"
#include "game/screens/ScreenController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Graphic;
class RectTransform;
} // namespace Engine

class BlockMistakesController;
class ButtonExt;
class GameSaves;
class HintOverlay;
class HintTargetCell;
class Keyboard;
class LevelSession;
class Playfield;
class TutorialOverlay;
class UserAvatarController;

// The screen a level is played on: it loads what the saves manager was told to play
// (the level at the player's position, or a daily or event level), starts or resumes
// it in its own record through a LevelSession, builds the board, keeps
// the level's clock, opens the revive popup at the third mistake, runs the
// hint button (with a rewarded video when no hint is left) and hands the
// solved level to the level-completed popup and the saves manager.
class ScreenGameController : public Engine::ComponentOf<ScreenGameController, ScreenController> {
public:
    // Raised by the testers' menu: the board solves the level in progress.
    static inline Engine::Event<> OnNeedToCompleteLevelFromCheatMenu{Engine::kClassWide};

    static constexpr float kHintButtonShownX = -128.0f;
    static constexpr float kHintButtonHiddenX = 128.0f;
    static constexpr float kSlideTime = 0.2f;
    static constexpr int kFirstLevelWithInfo = 3; // the level-info popup comes after this level index

    static void Register(Engine::ComponentRegistry& registry);

    // The level-info popup's decision for a level newly set up with the tutorial done:
    // the percentage to show, or none. The same level index always gives the same answer.
    static std::optional<float> LevelInfoPercentage(int levelIndex);

    const GlyphicaLevel* levelData() const;
    // The rules of the level on this screen; none until it is set up.
    LevelSession* session() const { return _session.get(); }
    // The session of the game screen on screen now, for the popups over it; none without one.
    static LevelSession* ActiveSession();
    Playfield* playfield() const { return _playfield; }
    BlockMistakesController* mistakes() const { return _mistakes; }
    ButtonExt* btnUseHint() const { return _btnUseHint; }
    const HintOverlay* hintOverlay() const { return _hintOverlay; }
    bool newLevelStarted() const { return _newLevelStarted; }
    // The number of the main path's level on the board (the saves move on once it is
    // completed); 0 for a daily or an event level.
    int levelNumber() const { return _levelNumber; }
    // What the player panel names the level: "Level 12", "5 Jan", "Event 2/5".
    const std::string& title() const { return _title; }
    bool inputBlocked() const;
    // One of the three lessons shows.
    bool tutorialOverlayVisible() const;
    TutorialOverlay* tutorialOverlayMistakes() const { return _tutorialOverlayMistakes; }
    TutorialOverlay* tutorialOverlayLockers() const { return _tutorialOverlayLockers; }
    TutorialOverlay* tutorialOverlayHiddenLetters() const { return _tutorialOverlayHiddenLetters; }

    void AnimateContent() override;
    void CloseWithBackButton() override;
    void StopAllAnimations() override;

    void CheckGameOver();
    void CompleteLevel(float delay);
    void UpdateBtnUseHint();
    void EnableHintButtons(bool animated);
    void DisableHintButtons(bool animated);
    void BtnUseHintPressed();
    void ProcessRewardedVideo();
    void ShowHintOverlay();
    void HideHintOverlay();
    void BtnCloseHintPressed() { HideHintOverlay(); }
    void BtnHintTargetPressed(const HintTargetCell& target);
    void ShowKeyboard(std::function<void()> callback);
    void HideKeyboard(std::function<void()> callback);
    void BtnBackPressed();
    void BtnInfoPressed();
    void BtnSettingsPressed();
    // The screen's part of the tutorial's current step.
    void ProcessTutorial();
    void TutorialOverlayPressed();
    // The neighbour on the cell's first locked side; the cell itself when none is locked.
    int GetRandomPointedCellByLocker(int lockedCell) const;
    void DisableHUD();
    void EnableHUD();

    // Lays the screen's parts out in its safe area (GameScreenLayout), the board, the
    // keyboard's keys and what lies over them following: at the start and whenever
    // the screen's size, safe area or banner room changes.
    void LayOut();

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    static std::optional<GlyphicaLevel> LoadLevel(const PlayedLevel& played, const GameSaves& game);
    // "at position 12", "for the daily challenge of 2027-01-05", for log lines.
    static std::string DescriptionOf(const PlayedLevel& played, const GameSaves* game);
    // The creation steps; they need the whole screen awake and laid out.
    void SetUp();
    void SetOverlayShown(bool shown);
    static bool TutorialPassed();
    static void LogTutorialStart();
    // Puts the mistakes indicator into `parent`, where it is on screen now.
    void MoveMistakesTo(Engine::SceneObject* parent, int index);

    Engine::RectTransform* _navigationBar = nullptr;
    Engine::RectTransform* _keyboardBase = nullptr; // under the keyboard, down to the screen's edge
    ButtonExt* _btnBack = nullptr;
    ButtonExt* _btnSettings = nullptr;
    ButtonExt* _btnHowTo = nullptr;
    BlockMistakesController* _mistakes = nullptr;
    UserAvatarController* _avatar = nullptr;
    Playfield* _playfield = nullptr;
    HintOverlay* _hintOverlay = nullptr;
    ButtonExt* _btnUseHint = nullptr;
    Keyboard* _keyboard = nullptr;
    Engine::Graphic* _overlay = nullptr;
    TutorialOverlay* _tutorialOverlayMistakes = nullptr;
    TutorialOverlay* _tutorialOverlayLockers = nullptr;
    TutorialOverlay* _tutorialOverlayHiddenLetters = nullptr;
    Engine::SceneObject* _tutorialLayer = nullptr; // the lesson's bubbles and hands, above the keyboard
    int _mistakesSiblingIndex = -1;
    std::vector<Engine::Graphic*> _hudObjectsToDisable;
    bool _newLevelStarted = false;
    std::shared_ptr<LevelSession> _session;
    float _keyboardDefaultYPos = 0.0f;
    float _timeAtLastUpdate = 0.0f;
    int _levelNumber = 0;
    PlayedLevel _played;
    std::string _title;
    bool _setUp = false;
};
