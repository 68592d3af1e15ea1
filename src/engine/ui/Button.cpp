/*
 * Turns pointer events into a tint on the target graphic and a click for the listeners. The
 * setters and the press and hover handlers here store their new state and then call ApplyTint,
 * which works the tint out afresh from everything stored.
 */
#include "engine/ui/Button.h"

#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Press and hover stay at their defaults, so a copy made mid-press starts released.
Button::Button(const Button& other)
    : ComponentOf<Button>(other), _interactable(other._interactable), _focusable(other._focusable), _target(other._target),
      _normal(other._normal),
      _pressedColor(other._pressedColor), _disabled(other._disabled)
{
}

void Button::SetInteractable(bool value)
{
    _interactable = value;
    ApplyTint();
}

bool Button::IsInteractable() const { return _interactable && FadeGroup::AllowsInteraction(gameObject()); }

void Button::SetTargetGraphic(Graphic* graphic)
{
    _target = graphic;
    ApplyTint();
}

void Button::SetTintColors(Color normal, Color pressed, Color disabled)
{
    _normal = normal;
    _pressedColor = pressed;
    _disabled = disabled;
    ApplyTint();
}

void Button::ApplyTint()
{
    if (!_target)
        return;
    // Disabled wins over pressed, and a press held with the pointer off the button shows the
    // normal tint.
    if (!IsInteractable())
        _target->SetTint(_disabled);
    else
        _target->SetTint(_pressed && _hovered ? _pressedColor : _normal);
}

void Button::OnPointerDown(const PointerEventData&)
{
    _pressed = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&)
{
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerEnter(const PointerEventData&)
{
    _hovered = true;
    ApplyTint();
}

void Button::OnPointerExit(const PointerEventData&)
{
    _hovered = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable() && isActiveAndEnabled())
        onClick.Raise();
}

void Button::OnDisable()
{
    // Without this, a button disabled mid-press would still count as pressed when enabled again.
    _pressed = false;
    _hovered = false;
    ApplyTint();
}

} // namespace Engine
