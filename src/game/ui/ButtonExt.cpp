/*
 * Drives a button's look and press feedback from three states: normal, highlighted and disabled.
 * Pointer handlers and setters pick the state, and the UpdateState without arguments turns it into
 * sprites, tints, offset, scale and whether input is taken. `_pressed` means a pointer is held
 * down, while `_doHighlight` means a press still owes its feedback, which either the delay timer
 * or the click then gives. The badge is independent of the state and runs its own animations.
 */
#include "game/ui/ButtonExt.h"

#include "engine/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/EaseNames.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/device/HapticController.h"
#include "game/device/SoundController.h"
#include "game/device/SoundsData.h"
#include "game/ui/TextLocalizable.h"

#include <algorithm>

using Engine::Tweens;

ButtonExt::StateData& ButtonExt::States::operator[](ButtonExtState state)
{
    switch (state) {
    case ButtonExtState::Highlighted: return highlighted;
    case ButtonExtState::Disabled: return disabled;
    case ButtonExtState::Normal: break;
    }
    return normal;
}

void ButtonExt::Register(Engine::ComponentRegistry& registry)
{
    using Engine::Color;
    auto type = registry.Add<ButtonExt>("ButtonExt");
    type.Reference("content", &ButtonExt::_contentTransform)
        .Reference("background", &ButtonExt::_imgButtonBg)
        .Reference("hitArea", &ButtonExt::_customButtonImage)
        .References("labels", &ButtonExt::_labels)
        .Reference("icon", &ButtonExt::_imgIcon)
        .Reference("badge", &ButtonExt::_badge)
        .Reference("badgeCounter", &ButtonExt::_lblBadgeValue)
        .References("maskable", &ButtonExt::_maskable)
        .Field("highlightedStateDelay", &ButtonExt::_highlightedStateDelay)
        .Enum<Haptic>("highlightHaptic", [](ButtonExt& self, Haptic haptic) { self._highlightHaptic = haptic; },
                      {{"Undefined", Haptic::Undefined}, {"Light", Haptic::Light}, {"Medium", Haptic::Medium},
                       {"Heavy", Haptic::Heavy}, {"Success", Haptic::Success}, {"Warning", Haptic::Warning},
                       {"Error", Haptic::Error}})
        .Value<bool>("blinkAnimation", [](ButtonExt& self, bool value) { self.SetBlinkAnimationEnabled(value); });
    const std::pair<const char*, ButtonExtState> states[] = {
        {"normal", ButtonExtState::Normal}, {"highlighted", ButtonExtState::Highlighted}, {"disabled", ButtonExtState::Disabled}};
    for (const auto& [name, state] : states) {
        // `which` is captured by value, so each setter keeps its own state once the loop has moved
        // on. The second pass registers "highlighted.colors", for instance, which writes
        // `_states.highlighted.colors`.
        const std::string prefix = std::string(name) + ".";
        const ButtonExtState which = state;
        type.Value<std::vector<Color>>(prefix + "colors", [which](ButtonExt& self, const std::vector<Color>& colors) {
                self._states[which].colors = colors;
            })
            .Value<float>(prefix + "contentScale", [which](ButtonExt& self, float scale) { self._states[which].contentScale = scale; })
            .Value<Engine::Vector2>(prefix + "contentOffset",
                                    [which](ButtonExt& self, Engine::Vector2 offset) { self._states[which].contentOffset = offset; })
            .Value<float>(prefix + "animationTime", [which](ButtonExt& self, float seconds) { self._states[which].animationTime = seconds; })
            .Enum<Engine::Ease>(prefix + "animationEase",
                                [which](ButtonExt& self, Engine::Ease ease) { self._states[which].animationEase = ease; },
                                Engine::EaseNames())
            .Value<std::string>(prefix + "spriteBg", [which](ButtonExt& self, const std::string& sprite) { self._states[which].spriteBg = sprite; })
            .Value<std::string>(prefix + "spriteIcon",
                                [which](ButtonExt& self, const std::string& sprite) { self._states[which].spriteIcon = sprite; });
    }
}

ButtonExt& ButtonExt::AddTo(Engine::SceneObject& object)
{
    // An image or button the object already has is kept. A new image is fully transparent and
    // serves as the pointer area that hitArea() falls back to.
    if (!object.GetComponent<Engine::Image>())
        object.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    if (!object.GetComponent<Engine::Button>())
        object.AddComponent<Engine::Button>();
    return object.AddComponent<ButtonExt>();
}

// Written out by hand so that the press flags and both timers stay at their defaults: the timers'
// callbacks hold the `this` of the source, and a copy starts with no press in progress. A new
// field that should survive copying has to be added to this list.
ButtonExt::ButtonExt(const ButtonExt& other)
    : ComponentOf<ButtonExt>(other), _state(other._state), _contentTransform(other._contentTransform),
      _imgButtonBg(other._imgButtonBg), _customButtonImage(other._customButtonImage), _labels(other._labels),
      _imgIcon(other._imgIcon), _badge(other._badge), _lblBadgeValue(other._lblBadgeValue),
      _highlightedStateDelay(other._highlightedStateDelay), _maskable(other._maskable), _states(other._states),
      _highlightHaptic(other._highlightHaptic), _useCustomAudioData(other._useCustomAudioData),
      _customAudioData(other._customAudioData), _blinkAnimationEnabled(other._blinkAnimationEnabled)
{
}

Engine::Button* ButtonExt::button() const { return GetComponent<Engine::Button>(); }

// The order of `_labels` gives them their roles: the first is the label, the second the
// description. Either is null when the list is too short.
TextLocalizable* ButtonExt::label() const { return _labels.empty() ? nullptr : _labels[0]; }

TextLocalizable* ButtonExt::description() const { return _labels.size() < 2 ? nullptr : _labels[1]; }

Engine::RectTransform* ButtonExt::iconTransform() const { return _imgIcon ? &_imgIcon->rectTransform() : nullptr; }

Engine::Image* ButtonExt::hitArea() const
{
    return _customButtonImage ? _customButtonImage : GetComponent<Engine::Image>();
}

void ButtonExt::SetCustomAudioData(SoundData sound, bool use)
{
    _customAudioData = std::move(sound);
    _useCustomAudioData = use;
}

void ButtonExt::SetBlinkAnimationEnabled(bool value)
{
    _blinkAnimationEnabled = value;
    UpdateState();
}

// Disabling also drops a press in progress, its delayed highlight and the feedback owed to a quick
// tap, so none of them can light up a disabled button.
void ButtonExt::UpdateState(ButtonExtState value)
{
    _state = value;
    if (value == ButtonExtState::Disabled) {
        if (_pressed)
            CancelPendingHighlight();
        _doHighlight = false;
        _pressed = false;
    }
    UpdateState();
}

// Changes the state but leaves the press flags alone, so a held press survives the pointer leaving
// and coming back. Its callers pass only Normal or Highlighted.
void ButtonExt::SetLook(ButtonExtState value)
{
    _state = value;
    UpdateState();
}

void ButtonExt::UpdateState()
{
    const bool takesInput = _state != ButtonExtState::Disabled;
    if (Engine::Image* image = hitArea())
        image->SetRaycastTarget(takesInput);
    if (Engine::Button* component = button())
        component->SetInteractable(takesInput);

    const StateData& look = _states[_state];
    if (_imgButtonBg && !look.spriteBg.empty())
        _imgButtonBg->SetSprite(look.spriteBg);
    // The shorter list decides: with three graphics and two colours the third graphic keeps its
    // tint, and a state without colours changes none.
    const std::size_t tinted = std::min(_maskable.size(), look.colors.size());
    for (std::size_t i = 0; i < tinted; ++i)
        if (_maskable[i])
            _maskable[i]->SetColor(look.colors[i]);
    if (_imgIcon && !look.spriteIcon.empty())
        _imgIcon->SetSprite(look.spriteIcon);

    if (_contentTransform) {
        _contentTransform->SetAnchoredPosition(look.contentOffset);
        // Finishes the previous state's scaling first, so that two animations do not drive the
        // same transform.
        Tweens::Complete(_contentTransform);
        // A button out of sight takes its look at once, so it is right when shown.
        if (look.animationTime > 0.0f && isActiveAndEnabled())
            Tweens::Scale(*_contentTransform, look.contentScale, look.animationTime).SetEase(look.animationEase);
        else
            _contentTransform->SetLocalScale(Engine::Vector3(look.contentScale, look.contentScale, look.contentScale));
    }
}

void ButtonExt::SetBadge(Engine::SceneObject* badge, Engine::Label* counter)
{
    _badge = badge;
    _lblBadgeValue = counter;
}

void ButtonExt::SetBadgeActive(bool active, const std::string& value, bool animated)
{
    if (!_badge)
        return;
    if (_lblBadgeValue)
        _lblBadgeValue->SetText(value);
    Engine::RectTransform& transform = _badge->rectTransform();
    // Has to come before the activeSelf() check, because an animated hide switches the badge off
    // only when it completes.
    Tweens::Complete(&transform);
    if (_badge->activeSelf() == active)
        return;
    if (!animated) {
        // An animated hide leaves the scale at 0, so showing the badge at once has to restore it.
        transform.SetLocalScale(Engine::Vector3::One());
        _badge->SetActive(active);
    } else if (active) {
        _badge->SetActive(true);
        Tweens::Scale(transform, 1.0f, 0.2f).From(Engine::Vector3(0.0f, 0.0f, 0.0f)).SetEase(Engine::Ease::OutBack);
    } else {
        // The callback holds the badge itself, not `this`, so it switches off the one that was
        // shrunk even if SetBadge has put another in place.
        Engine::SceneObject* badge = _badge;
        Tweens::Scale(transform, 0.0f, 0.2f).SetEase(Engine::Ease::InBack).OnComplete([badge] {
            badge->SetActive(false);
        });
    }
}

void ButtonExt::AnimateBadge()
{
    if (!_badge)
        return;
    Engine::RectTransform& transform = _badge->rectTransform();
    Tweens::Complete(&transform);
    if (!_badge->activeSelf())
        return;
    Tweens::Scale(transform, 1.0f, 0.3f).From(Engine::Vector3(1.5f, 1.5f, 1.5f)).SetEase(Engine::Ease::OutBack);
}

// Reached from an undelayed press, the delay timer or a quick tap's click. Clearing `_doHighlight`
// stops the click that follows from giving the feedback a second time.
void ButtonExt::Highlight()
{
    SetLook(ButtonExtState::Highlighted);
    PlayPressFeedback();
    _doHighlight = false;
}

void ButtonExt::Unhighlight()
{
    // A button disabled during the flash must stay disabled when the timer runs out.
    if (_state == ButtonExtState::Highlighted)
        SetLook(ButtonExtState::Normal);
}

void ButtonExt::PlayPressFeedback()
{
    const SoundData& sound = _useCustomAudioData ? _customAudioData : SoundsData::Instance().btnClick();
    if (SoundController* sounds = SoundController::Instance())
        sounds->PlayAudioClip(sound, SoundTag::Default, 1.0f);
    if (HapticController* haptics = HapticController::Instance())
        haptics->Play(_highlightHaptic);
}

void ButtonExt::CancelPendingHighlight() { _delayedHighlight.Kill(); }

// With a delay of 0.2 s, a press held for 0.5 s highlights at 0.2 s and its click adds nothing. A
// tap of 0.1 s is released before the timer fires, so `_doHighlight` is still set and the click
// plays the highlight instead.
void ButtonExt::OnPointerDown(const Engine::PointerEventData&)
{
    if (_state == ButtonExtState::Highlighted || _state == ButtonExtState::Disabled)
        return;
    _pressed = true;
    if (_highlightedStateDelay > 0.0f) {
        _doHighlight = true;
        CancelPendingHighlight();
        _delayedHighlight = Tweens::DelayedCall(_highlightedStateDelay, [this] { Highlight(); }).SetTarget(this);
    } else {
        Highlight();
    }
}

void ButtonExt::OnPointerUp(const Engine::PointerEventData&)
{
    // Only the timer is dropped here. `_doHighlight` stays set, as it tells OnPointerClick that
    // the tap was quicker than the delay.
    if (_pressed)
        CancelPendingHighlight();
    _pressed = false;
    if (_state == ButtonExtState::Highlighted)
        SetLook(ButtonExtState::Normal);
}

void ButtonExt::OnPointerEnter(const Engine::PointerEventData&)
{
    // Sliding back onto a held button restores the look through SetLook, not Highlight, so the
    // sound and haptic are not repeated.
    if (_pressed && _state == ButtonExtState::Normal)
        SetLook(ButtonExtState::Highlighted);
}

void ButtonExt::OnPointerExit(const Engine::PointerEventData&)
{
    if (_pressed && _state == ButtonExtState::Highlighted)
        SetLook(ButtonExtState::Normal);
}

void ButtonExt::OnPointerClick(const Engine::PointerEventData&)
{
    // A tap quicker than the delay still flashes the highlight and gives its feedback once.
    if (!_doHighlight || _state == ButtonExtState::Disabled)
        return;
    Highlight();
    // A flash timer left from an earlier tap would otherwise cut this flash short. The click
    // relies on coming after OnPointerUp, which would end the flash at once.
    _delayedUnhighlight.Kill();
    _delayedUnhighlight = Tweens::DelayedCall(kQuickTapHighlightTime, [this] { Unhighlight(); }).SetTarget(this);
}

void ButtonExt::Start() { UpdateState(); }

// A press cut short by hiding the button must not leave it stuck highlighted.
void ButtonExt::OnDisable()
{
    CancelPendingHighlight();
    _pressed = false;
    _doHighlight = false;
    // Only a highlight is undone; a disabled button stays disabled while hidden.
    if (_state == ButtonExtState::Highlighted)
        SetLook(ButtonExtState::Normal);
}

void ButtonExt::OnDestroy()
{
    // The scale animation is tied to the content's transform, so it is stopped through that
    // target.
    if (_contentTransform)
        Tweens::Kill(_contentTransform);
}
