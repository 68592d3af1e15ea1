/*
 * Routes the back key to an enabled screen, and on destruction stops its animations and tells
 * listeners, except during runtime teardown.
 */
#include "game/screens/ScreenController.h"

#include "engine/Runtime.h"
#include "game/screens/BackKey.h"
#include "game/ui/CanvasLayoutController.h"

void ScreenController::OnEnable()
{
    BackKey::RouteFrom(*this);
}

void ScreenController::OnDestroy()
{
    StopAllAnimations();
    if (Engine::Runtime::Current().tearingDown())
        return;
    OnDestroyed.Raise(*this);
}

