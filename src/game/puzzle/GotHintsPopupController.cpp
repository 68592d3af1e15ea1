/*
 * Spawns a short-lived label that announces gained hints, floats upward, fades and then destroys
 * itself. Create builds the object with its label and passes theme colours to Setup. The caller
 * then positions it and calls AnimateNow, which picks the colour and starts the tweens. The popup
 * cleans up after itself on failure as well, so a caller should not keep the reference once
 * AnimateNow has run.
 */
#include "game/puzzle/GotHintsPopupController.h"

#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/puzzle/BoardTheme.h"
#include "game/ui/Log.h"

namespace {
constexpr float kFlyHeight = 160.0f;
constexpr float kAnimationDuration = 1.2f;
constexpr float kFontSize = 64.0f;
} // namespace

GotHintsPopupController& GotHintsPopupController::Create(Engine::SceneObject& parent)
{
    const BoardTheme& look = BoardTheme::Instance();
    auto& object = parent.CreateChild("GotHintsPopup");
    object.rectTransform().Place({0.5f, 0.5f}, {600, 120});
    auto& label = object.AddComponent<Engine::Label>();
    label.SetFont(look.font);
    label.SetFontSize(kFontSize);
    label.SetRaycastTarget(false);
    auto& popup = object.AddComponent<GotHintsPopupController>();
    popup.Setup(&label, kFlyHeight, kAnimationDuration, look.accentInk, look.accent, look.ink);
    return popup;
}

void GotHintsPopupController::Setup(Engine::Label* text, float flyHeight, float animationDuration,
                                    Engine::Color freeHintColor, Engine::Color inGameHintColor,
                                    Engine::Color inShopHintColor)
{
    _text = text;
    _flyHeight = flyHeight;
    _animationDuration = animationDuration;
    _freeHintColor = freeHintColor;
    _inGameHintColor = inGameHintColor;
    _inShopHintColor = inShopHintColor;
}

std::string GotHintsPopupController::TextFor(int hintsNumber)
{
    // Only exactly 1 takes the singular: 1 gives "+1 " and kHintName, while 3 or 0 gives the
    // number and kHintsName.
    return "+" + std::to_string(hintsNumber) + " " + (hintsNumber == 1 ? kHintName : kHintsName);
}

void GotHintsPopupController::AnimateNow(int hintsNumber, ShowPlacement showPlacement)
{
    Engine::Color color;
    switch (showPlacement) {
    case ShowPlacement::FreeHint: color = _freeHintColor; break;
    case ShowPlacement::InGame: color = _inGameHintColor; break;
    case ShowPlacement::InShop: color = _inShopHintColor; break;
    default:
        Log::Error("GotHintsPopupController: no colour for placement " + std::to_string(static_cast<int>(showPlacement)));
        // Without a colour no tween would start, and the tween's end is what normally removes the
        // popup, so it is destroyed here.
        Engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    if (!_text) {
        Log::Error("GotHintsPopupController: no label to animate");
        Engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    _text->SetColor(color);
    _text->SetText(TextFor(hintsNumber));

    const float half = _animationDuration * 0.5f;
    // The fade waits out the first half and fills the second: with 1.2 seconds it starts at 0.6
    // and ends at 1.2, together with the rise.
    Engine::Tweens::Fade(*_text, 0.0f, half).SetDelay(half);
    Engine::RectTransform& transform = rectTransform();
    Engine::SceneObject* self = &gameObject();
    // The move is relative, so the label rises _flyHeight from wherever the caller put it;
    // position it before calling AnimateNow.
    Engine::Tweens::To([&transform] { return transform.position(); },
                       [&transform](Engine::Vector2 value) { transform.SetPosition(value); },
                       Engine::Vector2{0, _flyHeight}, _animationDuration)
        .SetRelative()
        .SetTarget(&transform)
        .OnComplete([self] { Engine::Runtime::Current().Destroy(*self); });
}

void GotHintsPopupController::SetFontSize(int fontSize)
{
    if (_text)
        _text->SetFontSize(static_cast<float>(fontSize));
}

// A clone has to animate its own label, not the one belonging to the object it was copied from.
void GotHintsPopupController::RemapReferences(const Engine::CloneMap& map) { map.Remap(_text); }
