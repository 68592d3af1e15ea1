#pragma once

#include "game/screens/PopupScaleController.h"

class UserAvatarController;

// A rewarded video for one life, when the player has none (or too few to restart a level).
class PopupMoreLivesController : public Engine::ComponentOf<PopupMoreLivesController, PopupScaleController> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    // One argument: whether the avatar badge shows.
    void InitializeContent(const PopupArgs& args) override;
    void DidAppear() override;
    void BtnGetPressed();
    void Reward();

    void OnEnable() override;

private:
    UserAvatarController* _avatar = nullptr;
    ButtonExt* _btnGet = nullptr;
};
