#pragma once

#include "engine/Color.h"
#include "engine/KeyCode.h"
#include "engine/RuntimeSystem.h"

#include <map>
#include <vector>

namespace Engine {

class Button;
class Canvas;
class Component;
class Runtime;
class SceneObject;

// The keyboard's way to the buttons of the top key layer (KeyRouter hands it
// the keys that layer's listeners leave). Tab, Right and Down move a ring to
// the next button in reading order (top to bottom, and along a line left to
// right), Shift+Tab, Left and Up to the one before, round at the ends; Enter
// and Space press the button it is on, as a tap would. A button is reached
// when it is active, interactable, focusable and a tap on its centre would
// click it (so what lies under a cover is not).
//
// The ring never shows for a pointer player: the first key that moves it
// brings it out (on the layer's first or last button), the next press of the
// pointer sends it away, and keys that press nothing do nothing meanwhile.
// Each layer keeps the button the ring was on, so closing a popup brings the
// ring back where it was below. The game styles it (SetRingStyle).
class KeyFocus final : public RuntimeSystem {
public:
    // In canvas units: the ring's line and its distance from the button's edge.
    struct RingStyle {
        Color color = Color::Black();
        float width = 6.0f;
        float gap = 6.0f;
    };

    explicit KeyFocus(Runtime& runtime) : _runtime(runtime) {}

    // The runtime's focus, added on first use.
    static KeyFocus& Of(Runtime& runtime);

    void SetRingStyle(RingStyle style) { _style = style; }
    const RingStyle& ringStyle() const { return _style; }

    // A key the layer's listeners left; true when it moved the ring or pressed.
    bool Take(KeyCode key, Canvas& layer);
    // The button the ring shows on now; nullptr while it is away.
    Button* focused() const;
    // The buttons of `layer` the ring can reach, in reading order.
    std::vector<Button*> Reachable(const Canvas& layer) const;

    // A press of the pointer sends the ring away.
    void EarlyUpdate() override;
    // After layout: the ring follows its button.
    void LateUpdate() override;
    void OnObjectDestroyed(SceneObject& object) override;
    void OnComponentDestroyed(Component& component) override;
    // Keys and the pointer make frames due themselves.
    double NextFrameDue(double) const override { return kNeverDue; }

private:
    bool Move(Canvas& layer, int step);
    // The layer's button, while it is there to press; nullptr otherwise.
    Button* PlaceOn(const Canvas& layer) const;
    static bool Usable(const Button& button);
    // Usable, and what a tap on its centre would click.
    bool CanReach(const Button& button) const;
    void ShowRing(const Canvas& layer, Button& button);
    void HideRing();

    Runtime& _runtime;
    RingStyle _style;
    bool _shown = false;
    std::map<const Canvas*, Button*> _places;
    SceneObject* _ring = nullptr;
    Button* _on = nullptr; // where the ring is drawn
};

} // namespace Engine
