#pragma once

#include "game/screens/ScreenController.h"

namespace Engine {
class SceneObject;
}

class ButtonExt;
class UserProgressController;

// The home page between levels: the header with the player's progress, the
// play button with the next level's number, and the buttons of the popups
// the game has.
class ScreenMainController : public Engine::ComponentOf<ScreenMainController, ScreenController> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    ButtonExt* btnStart() const { return _btnStart; }
    UserProgressController* userProgress() const { return _userProgress; }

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
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    ButtonExt* _btnStart = nullptr;
    ButtonExt* _btnSettings = nullptr;
    ButtonExt* _btnShop = nullptr;
    ButtonExt* _btnStatistics = nullptr;
    UserProgressController* _userProgress = nullptr;
    // Where the tutorial's dimming and pointing hand go.
    Engine::SceneObject* _tutorialOverlay = nullptr;
};
