#pragma once

#include "game/screens/PopupController.h"

// A sheet that slides up from below the screen over a dimmed background (with
// less motion, it fades in and out where it stands).
class PopupSlideUpController : public Engine::ComponentOf<PopupSlideUpController, PopupController> {
public:
    static constexpr float kAnimationTime = 0.2f;

    static void Register(Engine::ComponentRegistry& registry);

    void AnimateAppearance() override;
    void AnimateDisappearance() override;
    void StopAllAnimations() override;

private:
    float HiddenY() const;

    float _bgOpacity = 0.0f;
};
