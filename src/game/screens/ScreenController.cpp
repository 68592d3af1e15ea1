#include "game/screens/ScreenController.h"

#include "engine/CloneMap.h"
#include "engine/KeyCode.h"
#include "engine/Runtime.h"
#include "engine/ui/KeyRouter.h"
#include "game/screens/ScreenManager.h"
#include "game/ui/CanvasLayoutController.h"

void ScreenController::OnEnable()
{
    Engine::KeyRouter::Of(Engine::Runtime::Current()).Listen(*this, [](Engine::KeyCode key) {
        if (key != Engine::KeyCode::Back)
            return false;
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->BackPressed();
        return true;
    });
}

void ScreenController::OnDestroy()
{
    StopAllAnimations();
    if (Engine::Runtime::Current().tearingDown())
        return;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->Forget(*this);
}

void ScreenController::RemapReferences(const Engine::CloneMap& map) { map.Remap(_canvasLayoutController); }
