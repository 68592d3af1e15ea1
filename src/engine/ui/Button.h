#pragma once

#include "engine/Color.h"
#include "engine/ComponentOf.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/Event.h"

namespace Engine {

class Graphic;

// Calls its onClick listeners when clicked while interactable (its own flag
// and every fade group above it). It draws nothing itself; with a target
// graphic it tints it for the pressed and disabled states.
//
// Copies made from a template carry the settings, not the listeners:
// listeners capture the objects they were added for.
class Button : public ComponentOf<Button>, public IPointerDownHandler, public IPointerUpHandler,
               public IPointerClickHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    Button() = default;
    Button(const Button& other);

    Event<> onClick;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool IsInteractable() const;
    // The keyboard's focus ring may stop on it (KeyFocus); off for buttons keys reach another way.
    bool focusable() const { return _focusable; }
    void SetFocusable(bool value) { _focusable = value; }

    // A press or hover is noted even while not interactable, so the state
    // is right the moment the button becomes interactable again.
    bool isPressed() const { return _pressed; }
    bool isHovered() const { return _hovered; }

    Graphic* targetGraphic() const { return _target; }
    void SetTargetGraphic(Graphic* graphic);
    void SetTintColors(Color normal, Color pressed, Color disabled);
    Color normalTint() const { return _normal; }
    Color pressedTint() const { return _pressedColor; }
    Color disabledTint() const { return _disabled; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;

private:
    friend class EngineComponents; // registers the references by their members

    void ApplyTint();

    bool _interactable = true;
    bool _focusable = true;
    bool _pressed = false;
    bool _hovered = false;
    Graphic* _target = nullptr;
    Color _normal = Color::White();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color _disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

} // namespace Engine
