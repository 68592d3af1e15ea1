#pragma once

#include "game/screens/PopupController.h"

// A full-screen page revealed through its background colour: the background
// fades in, then a copy of it over the content fades away; closing runs the
// same steps backwards.
class PopupCrossfadeController : public Engine::ComponentOf<PopupCrossfadeController, PopupController> {
public:
    static constexpr float kFadeTime = 0.2f;

    template <class Builder> static Builder& CrossfadeProperties(Builder& type)
    {
        return BaseProperties(type).Remapped(&PopupCrossfadeController::_imgForeground);
    }
    static void Register(Engine::ComponentRegistry& registry);

    virtual void HideContent(bool hide);

    void AnimateAppearance() override;
    void DidAppear() override;
    void AnimateDisappearance() override;
    void StopAllAnimations() override;

protected:
    Engine::Image* _imgForeground = nullptr;
};
