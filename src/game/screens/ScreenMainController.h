#pragma once

#include "engine/Vector2.h"
#include "engine/templates/TemplateRef.h"
#include "game/screens/ScreenController.h"

namespace Engine {
class SceneObject;
}

class ButtonExt;
class TutorialHand;
class UserProgressController;

// The home page between levels: the header with the player's progress, the
// play button with the next level's number, and the buttons of the popups
// the game has.
class ScreenMainController : public Engine::ComponentOf<ScreenMainController, ScreenController> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    ButtonExt* btnStart() const { return _btnStart; }
    UserProgressController* userProgress() const { return _userProgress; }
    // The play-button lesson's hand; none when it does not show.
    const TutorialHand* tutorialHand() const { return _tutorialHand; }
    bool tutorialOverlayShown() const;
    static constexpr Engine::Vector2 kTutorialHandOffset{180.0f, -30.0f};

    void AnimateContent() override;
    // The back key with no popup open leaves the game.
    void CloseWithBackButton() override;

    void BtnStartPressed();
    void BtnSettingsPressed();
    void BtnShopPressed();
    void BtnStatisticsPressed();
    void BtnCollectionsPressed() {}

    void Start() override;
    void OnEnable() override;

private:
    ButtonExt* _btnStart = nullptr;
    ButtonExt* _btnSettings = nullptr;
    ButtonExt* _btnShop = nullptr;
    ButtonExt* _btnStatistics = nullptr;
    UserProgressController* _userProgress = nullptr;
    // The play-button lesson: the dimming, the layer above it that takes the
    // play button and the hand, and the hand's template.
    Engine::SceneObject* _tutorialOverlay = nullptr;
    Engine::SceneObject* _tutorialLayer = nullptr;
    Engine::TemplateRef _tutorialHandTemplate;
    TutorialHand* _tutorialHand = nullptr;
    bool _reopenCalendar = false;
};
