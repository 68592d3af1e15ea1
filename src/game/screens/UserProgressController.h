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
class ButtonExt;
class CircleProgressBar;

// The main screen's header: the avatar, the lives with the countdown to the
// next one (or "FULL"), the IQ level and the ring of the day's progress
// towards the next IQ point, which fills when the player comes back from
// levels and sends the IQ up with a burst when it passes the end (with less
// motion, the new number fades in).
class UserProgressController : public Engine::ComponentOf<UserProgressController> {
public:
    static constexpr float kPulseTime = 0.3f;
    static constexpr float kIqParticlesTime = 0.6f;

    static void Register(Engine::ComponentRegistry& registry);

    int userIq() const { return _userIq; }
    int dailyLevels() const { return _dailyLevels; }
    bool livesCountIsMax() const { return _livesCountIsMax; }
    std::string livesText() const;
    std::string timerText() const;
    float ringValue() const;
    AvatarController* avatarController() const { return _avatarController; }

    // The day's progress since the last visit, drawn animated.
    void UpdateProgress();
    void BtnLivesPressed();
    void BtnInfoPressed();

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void UpdateLivesCount();
    void UpdateLivesTimer();
    void PulseLives();
    void UpdateIq(bool animated);
    void RefreshAvatar();

    ButtonExt* _btnLives = nullptr;
    ButtonExt* _btnInfo = nullptr;
    bool _btnLivesVisible = true;
    bool _btnInfoVisible = true;
    Engine::Label* _lblIq = nullptr;
    Engine::SceneObject* _iqParticles = nullptr;
    Engine::RectTransform* _imgHeart = nullptr;
    Engine::Label* _lblLivesCount = nullptr;
    Engine::Label* _lblLivesTimer = nullptr;
    CircleProgressBar* _progressBar = nullptr;
    bool _livesCountIsMax = false;
    int _userIq = 0;
    int _dailyLevels = 0;
    AvatarController* _avatarController = nullptr;
};
