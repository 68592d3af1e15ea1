#pragma once

#include "engine/ComponentOf.h"
#include "engine/Vector2.h"
#include "engine/tween/Tween.h"

#include <array>
#include <vector>

namespace Engine {
class ComponentRegistry;
class Graphic;
class RectTransform;
} // namespace Engine

// One of the first level's pointing arrows. It nudges towards what it points
// at, over and over (with less motion, a few times), in one of four ways (its variants: how far and which
// way), and fades in when it appears. Its parts come from Templates/TutorialArrow.json.
class TutorialArrowController : public Engine::ComponentOf<TutorialArrowController> {
public:
    static constexpr int kControllersAmount = 4;
    static constexpr float kArrowFadeAppearDuration = 0.3f;
    static constexpr float kNudgeDuration = 0.45f;

    static void Register(Engine::ComponentRegistry& registry);

    void AnimateFadeAppear();
    // 0 to 3; others are ignored.
    void SwitchToOverrideControllerState(int stateIndex);
    // Restarts the nudge at `position` (anchored); a positive width stretches the arrow.
    void SetPositionAndWidth(Engine::Vector2 position, float width);
    void SetAncPosition(Engine::Vector2 position);

    int variant() const { return _variant; }
    float width() const;
    // How far from the tip the shaft starts.
    float shaftStart() const;

private:
    void RestartAnimation();

    Engine::RectTransform* _animated = nullptr;      // what nudges
    Engine::RectTransform* _imageTransform = nullptr; // the stretchable shaft
    std::array<Engine::Vector2, kControllersAmount> _variants{};
    std::vector<Engine::Graphic*> _fadeAppearImages;
    Engine::Tween _anim;
    int _variant = 0;
};
