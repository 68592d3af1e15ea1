/*
 * Pops a window in over a fading background and out again, and can close on a press outside it.
 * The window's scale tween drives the popup's progress: its completion calls DidAppear or
 * DidDisappear, and without a window those are called at once. The pointer handlers work as a pair
 * through _pressedOutside.
 */
#include "game/screens/PopupScaleController.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

#include <algorithm>

using Engine::Tweens;

void PopupScaleController::Register(Engine::ComponentRegistry& registry)
{
    auto type = registry.Add<PopupScaleController>("PopupScaleController");
    ScaleProperties(type);
}

void PopupScaleController::AnimateAppearance()
{
    if (_imgBackground) {
        // The authored opacity is kept as the goal of the fade before the alpha is cleared: 0.7
        // goes to 0 and back up to 0.7.
        _overlayOpacity = _imgBackground->alpha();
        _imgBackground->SetAlpha(0.0f);
        Tweens::Fade(*_imgBackground, _overlayOpacity, kFadeTime);
    }
    if (!_popupWindow) {
        DidAppear();
        return;
    }
    _popupWindow->SetLocalScale({0.0f, 0.0f, 1.0f});
    // DidAppear comes after 0.1 s of delay and 0.2 s of scaling, 0.3 s in all.
    Tweens::Scale(*_popupWindow, 1.0f, kScaleTime)
        .SetDelay(kScaleDelay)
        .SetEase(Engine::Ease::OutBack)
        .OnComplete([this] { DidAppear(); });
}

void PopupScaleController::AnimateDisappearance()
{
    if (_imgBackground)
        Tweens::Fade(*_imgBackground, 0.0f, kFadeTime);
    if (!_popupWindow) {
        DidDisappear();
        return;
    }
    Tweens::Scale(*_popupWindow, 0.0f, kScaleTime).SetEase(Engine::Ease::InBack).OnComplete([this] { DidDisappear(); });
}

void PopupScaleController::StopAllAnimations()
{
    if (_popupWindow)
        Tweens::Kill(_popupWindow);
}

bool PopupScaleController::WindowUnder(Engine::Vector2 world) const
{
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (!events)
        return false;
    // Searches the whole hit list, so the window counts even when something in front of it is hit
    // as well. Callers check _popupWindow for null first.
    const auto under = events->RaycastAll(world);
    return std::find(under.begin(), under.end(), &_popupWindow->gameObject()) != under.end();
}

void PopupScaleController::OnPointerDown(const Engine::PointerEventData& data)
{
    if (!_closeByPressingOutside || !_popupWindow)
        return;
    if (!WindowUnder(data.position))
        _pressedOutside = true;
}

void PopupScaleController::OnPointerUp(const Engine::PointerEventData& data)
{
    if (!_closeByPressingOutside || !_popupWindow || !_pressedOutside)
        return;
    // The release is tested too, so dragging onto the window before letting go keeps the popup
    // open.
    if (!WindowUnder(data.position))
        Close();
}
