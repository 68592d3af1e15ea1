#pragma once

#include "engine/ComponentOf.h"
#include "engine/Event.h"
#include "game/screens/GameScreen.h"

namespace Engine {
class ComponentRegistry;
}

class CanvasLayoutController;

// The base of a full-screen view. The screen manager makes one from its
// template, presents it (AnimateContent) and hands it the back key when no
// popup is open.
class ScreenController : public Engine::ComponentOf<ScreenController> {
public:
    // The base's properties, for the screens' own Register.
    template <class Builder> static Builder& BaseProperties(Builder& type)
    {
        return type.template Enum<GameScreen>(
                   "screenType", [](ScreenController& self, GameScreen screen) { self._screenType = screen; },
                   {{"Main", GameScreen::Main}, {"Game", GameScreen::Game}})
            .Reference("canvasLayout", &ScreenController::_canvasLayoutController);
    }

    GameScreen screenType() const { return _screenType; }
    CanvasLayoutController* canvasLayoutController() const { return _canvasLayoutController; }

    // Called once the screen is on display.
    virtual void AnimateContent() {}
    virtual void StopAllAnimations() {}
    // The back key with no popup open.
    virtual void CloseWithBackButton() {}

    // Takes the back key while enabled (BackKey).
    void OnEnable() override;
    void OnDestroy() override;

    // A screen going away, for the screen manager that lists it.
    static inline Engine::Event<const ScreenController&> OnDestroyed{Engine::kClassWide};

protected:
    GameScreen _screenType = GameScreen::Undefined;
    CanvasLayoutController* _canvasLayoutController = nullptr;
};
