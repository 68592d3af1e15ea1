/*
 * Runs the floating hint label from its first frame to its own destruction. The template supplies
 * the label, the flight and the colours. AnimateNow picks a colour, sets the text and starts two
 * tweens that end together, the second of which destroys the object. A caller wanting another font
 * size sets it through SetFontSize.
 */
#include "game/screens/GotHintsPopupController.h"

#include "engine/Runtime.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/ui/log/Log.h"

void GotHintsPopupController::Register(Engine::ComponentRegistry& registry)
{
    using Engine::Color;
    registry.Add<GotHintsPopupController>("GotHintsPopupController")
        .Reference("text", &GotHintsPopupController::_text)
        .Field("flyHeight", &GotHintsPopupController::_flyHeight)
        .Field("animationDuration", &GotHintsPopupController::_animationDuration)
        .Field("freeHintColor", &GotHintsPopupController::_freeHintColor)
        .Field("inGameHintColor", &GotHintsPopupController::_inGameHintColor)
        .Field("inShopHintColor", &GotHintsPopupController::_inShopHintColor);
}

std::string GotHintsPopupController::TextFor(int hintsNumber)
{
    // Only exactly one takes the singular, so 0 gives "+0 Hints".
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
        // With no tween started, nothing would ever remove the object, so the failing paths
        // destroy it themselves.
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
    // The delay and the fade each take half the flight. With a duration of 2, the label stays
    // opaque for 1 second and fades during the next.
    Engine::Tweens::Fade(*_text, 0.0f, half).SetDelay(half);
    Engine::RectTransform& transform = rectTransform();
    Engine::SceneObject* self = &gameObject();
    // The tween is relative, so its end value is an offset: from (10, 20) with a fly height of 100
    // it ends at (10, 120).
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

