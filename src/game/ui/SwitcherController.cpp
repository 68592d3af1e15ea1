/*
 * Puts the switch into one of two states, at once or animated. Switch works out the target colour,
 * position and label alphas, stops the running tweens, then either starts new ones or sets the
 * values. Each part is optional and skipped when null, and _state already holds the new value
 * while the animation runs.
 */
#include "game/ui/SwitcherController.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ui/TextLocalizable.h"

#include <cmath>

void SwitcherController::Switch(bool value, bool animated)
{
    // 0 means not measured yet. The travel is read before the knob first moves, since a later
    // reading could catch it mid-slide. An authored x of -40 gives 40: on at 40, off at -40. Both
    // labels are activated because from here on Switch tells them apart by alpha alone.
    if (_switcherOffset == 0.0f) {
        if (_switcherTransform)
            _switcherOffset = std::fabs(_switcherTransform->anchoredPosition().x);
        for (TextLocalizable* label : {_lblOn, _lblOff})
            if (label)
                label->gameObject().SetActive(true);
    }
    _state = value;
    const Engine::Color color = ColorFor(value);
    const float x = value ? _switcherOffset : -_switcherOffset;
    const float onAlpha = value ? 1.0f : 0.0f;
    const float offAlpha = 1.0f - onAlpha;

    // A quick second switch takes over from the first one's animation.
    for (TextLocalizable* label : {_lblOn, _lblOff})
        if (label)
            Engine::Tweens::Kill(label);
    // Needed for an unanimated switch too: a tween left running would overwrite the values set
    // below.
    if (_switcherTransform)
        Engine::Tweens::Kill(_switcherTransform);
    if (_imgSwitcher)
        Engine::Tweens::Kill(_imgSwitcher);

    if (animated) {
        if (_imgSwitcher)
            Engine::Tweens::Tint(*_imgSwitcher, color, kAnimationTime);
        if (_switcherTransform)
            Engine::Tweens::AnchorPosX(*_switcherTransform, x, kAnimationTime);
        // The fade starts from the opposite alpha, so it plays in full even when the state was
        // already this one.
        if (_lblOn)
            Engine::Tweens::Fade(*_lblOn, onAlpha, kAnimationTime).From(offAlpha);
        if (_lblOff)
            Engine::Tweens::Fade(*_lblOff, offAlpha, kAnimationTime).From(onAlpha);
        return;
    }
    if (_imgSwitcher)
        _imgSwitcher->SetColor(color);
    if (_switcherTransform)
        _switcherTransform->SetAnchoredPosition({x, _switcherTransform->anchoredPosition().y});
    if (_lblOn)
        _lblOn->SetAlpha(onAlpha);
    if (_lblOff)
        _lblOff->SetAlpha(offAlpha);
}

void SwitcherController::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<SwitcherController>("SwitcherController")
        .Reference("switcher", &SwitcherController::_switcherTransform)
        .Reference("imgSwitcher", &SwitcherController::_imgSwitcher)
        .Reference("lblOn", &SwitcherController::_lblOn)
        .Reference("lblOff", &SwitcherController::_lblOff)
        .Setter("colors", &SwitcherController::SetColors);
}

Engine::Color SwitcherController::ColorFor(bool on) const
{
    const std::size_t index = on ? 0 : 1;
    return index < _colors.size() ? _colors[index] : Engine::Color::White();
}
