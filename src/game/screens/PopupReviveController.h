#pragma once

#include "game/screens/PopupScaleController.h"

#include <cstdint>
#include <string>

namespace Engine {
class SceneObject;
}

class AnalyticsManager;
class BlockMistakesController;
class UserAvatarController;

// After the third mistake: continue the level (free the first time, then for
// a rewarded video), start it again, or go home. Giving the level up costs a life.
class PopupReviveController : public Engine::ComponentOf<PopupReviveController, PopupScaleController> {
public:
    enum class CloseAction : std::int32_t { Undefined = 0, Home = 1, Restart = 2, Revive = 3 };

    // Above the overlay of the screen switch a restart starts.
    static constexpr int kRestartSortingOrder = 401;
    static constexpr float kRestartLinger = 0.2f;

    static void Register(Engine::ComponentRegistry& registry);

    CloseAction closeAction() const { return _closeAction; }
    bool videoIconShown() const;

    void InitializeContent(const PopupArgs& args) override;
    void DidAppear() override;
    void DidDisappear() override;

    void BtnRevivePressed();
    void BtnHomePressed();
    void BtnRestartPressed();

    void OnEnable() override;

private:
    void UpdateButtons();
    static void Report(void (AnalyticsManager::*log)(const std::string&));
    void Revive();

    BlockMistakesController* _mistakes = nullptr;
    UserAvatarController* _avatar = nullptr;
    ButtonExt* _btnRevive = nullptr;
    ButtonExt* _btnHome = nullptr;
    ButtonExt* _btnRestart = nullptr;
    Engine::SceneObject* _iconVideo = nullptr;
    CloseAction _closeAction = CloseAction::Home;
};
