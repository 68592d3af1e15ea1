#pragma once

#include "engine/ComponentOf.h"
#include "engine/Vector2.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class ComponentRegistry;
class RectTransform;
} // namespace Engine

// The tutorial's pointing hand: it grows in where it points and taps there for
// ever (with less motion, a few times, then rests there), its shadow following each tap. Its parts come from Templates/TutorialHand.json.
class TutorialHand : public Engine::ComponentOf<TutorialHand> {
public:
    static constexpr float kAppearDuration = 0.2f;
    static constexpr Engine::Vector2 kShadowRest{49.0f, -125.0f};
    static constexpr float kShadowPressedY = -100.0f;

    static void Register(Engine::ComponentRegistry& registry);

    // `position` is a screen point; `rectOffset` then shifts the hand in layout units.
    // Where the hand as drawn would leave its layer (a key at the screen's edge), it
    // points from the other side instead, mirrored.
    void Show(Engine::Vector2 position, Engine::Vector2 rectOffset);
    // The same place without growing in again: the hand follows what it points at.
    void Place(Engine::Vector2 position, Engine::Vector2 rectOffset);
    // Gone at once; the gesture stops and the object goes 0.2 s later.
    void Hide();
    // Where it points, as a screen point (its place before the offset).
    Engine::Vector2 target() const { return _target; }

private:
    void Animate();

    Engine::RectTransform* _mirror = nullptr; // flips the hand and its shadow together
    Engine::RectTransform* _handContainer = nullptr;
    Engine::RectTransform* _handTransform = nullptr;
    Engine::RectTransform* _handShadow = nullptr;
    Engine::Sequence _sequence;
    Engine::Vector2 _target{};
};
