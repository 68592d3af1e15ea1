/*
 * Raises one class-wide event for the back key, answering true for it and false for other keys.
 */
#include "game/screens/BackKey.h"

#include "engine/Runtime.h"
#include "engine/ui/KeyRouter.h"

void BackKey::RouteFrom(Engine::Component& owner)
{
    Engine::KeyRouter::Of(Engine::Runtime::Current()).Listen(owner, [](Engine::KeyCode key) {
        if (key != Engine::KeyCode::Back)
            return false;
        OnPressed.Raise();
        return true;
    });
}
