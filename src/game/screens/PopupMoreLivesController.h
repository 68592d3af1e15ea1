#pragma once

#include "game/screens/PopupScaleController.h"

#include <cstdint>
#include <string>

namespace Engine {
class Label;
}

class UserAvatarController;

// A rewarded video for one life, when the player has none (or too few to restart a level).
class PopupMoreLivesController : public Engine::ComponentOf<PopupMoreLivesController, PopupScaleController> {
public:
    // A restart gives the level up for one life and starts it again with another.
    static constexpr std::int32_t kLivesToRestart = 2;

    static void Register(Engine::ComponentRegistry& registry);

    // Arguments: whether the avatar badge shows, then whether the lives are short of a restart
    // (otherwise of playing at all); the header and message say which.
    void InitializeContent(const PopupArgs& args) override;
    void DidAppear() override;
    void BtnGetPressed();
    void Reward();

    std::string header() const;
    std::string message() const;

    void OnEnable() override;

private:
    void SetTexts(bool forRestart);

    Engine::Label* _lblHeader = nullptr;
    Engine::Label* _lblMessage = nullptr;
    UserAvatarController* _avatar = nullptr;
    ButtonExt* _btnGet = nullptr;
};
