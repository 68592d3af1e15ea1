#pragma once

#include "engine/ComponentOf.h"

#include <string>

namespace Engine {
class ComponentRegistry;
class Label;
class RectTransform;
class SceneObject;
} // namespace Engine

class AvatarController;

// The small avatar badge of the game screen's player panel and of the revive
// and more-lives popups: the player's avatar, the lives, a description line
// and the sign of a hard level.
class UserAvatarController : public Engine::ComponentOf<UserAvatarController> {
public:
    static constexpr float kPulseTime = 0.3f;

    // Class-wide, kept by the run: the game screen sets it when its level has hidden letters.
    static bool isHardLevel();
    static void SetHardLevel(bool hard);

    static void Register(Engine::ComponentRegistry& registry);

    void SetLivesCount(int lives);
    // Empty clears it.
    void SetDescription(const std::string& text);
    void UpdateHardSign();
    AvatarController* avatarController() const { return _avatarController; }

    void OnEnable() override;

private:
    void LoadAvatar();
    void PulseHeart();

    Engine::RectTransform* _imgHeart = nullptr;
    Engine::Label* _lblLivesCount = nullptr;
    Engine::Label* _lblDescription = nullptr;
    Engine::SceneObject* _hardLevelSign = nullptr;
    AvatarController* _avatarController = nullptr;
};
