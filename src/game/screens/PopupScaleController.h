/*
 * Declares the pop-in window that other popups build on. A derived popup registers through
 * ScaleProperties and adds its own references, while the animations and the pointer handlers work
 * on the protected fields.
 */
#pragma once

#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "game/screens/PopupController.h"

// A window that pops in over a dimmed background and pops out again; a tap
// outside the window may close it.
class PopupScaleController : public Engine::ComponentOf<PopupScaleController, PopupController>,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler {
public:
    static constexpr float kFadeTime = 0.2f;
    static constexpr float kScaleDelay = 0.1f;
    static constexpr float kScaleTime = 0.2f;

    // Hands back the builder from BaseProperties, so a derived popup can chain its own references
    // onto it.
    template <class Builder> static Builder& ScaleProperties(Builder& type)
    {
        return BaseProperties(type)
            .template Value<bool>("closeByPressingOutside",
                                  [](PopupScaleController& self, bool value) { self._closeByPressingOutside = value; })
            .Reference("window", &PopupScaleController::_popupWindow);
    }
    static void Register(Engine::ComponentRegistry& registry);

    Engine::RectTransform* popupWindow() const { return _popupWindow; }

    void AnimateAppearance() override;
    void AnimateDisappearance() override;
    void StopAllAnimations() override;

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;

protected:
    bool _closeByPressingOutside = false;
    Engine::RectTransform* _popupWindow = nullptr;
    // Set by a press outside the window and read on release.
    bool _pressedOutside = false;
    // The background's own alpha, taken before the fade-in clears it.
    float _overlayOpacity = 0.0f;

private:
    // Requires _popupWindow; gives false when there is no event system.
    bool WindowUnder(Engine::Vector2 world) const;
};
