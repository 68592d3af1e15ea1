#include "game/screens/ScreenController.h"

#include "engine/Runtime.h"
#include "game/screens/ScreenManager.h"
#include "game/ui/CanvasLayoutController.h"

void ScreenController::OnEnable()
{
    ScreenManager::HandBackKeyFrom(*this);
}

void ScreenController::OnDestroy()
{
    StopAllAnimations();
    if (Engine::Runtime::Current().tearingDown())
        return;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->Forget(*this);
}

