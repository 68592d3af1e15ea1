#include "app/DebugMenuOpener.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/screens/ScreenManager.h"

void DebugMenuOpener::Install(Engine::Runtime& runtime)
{
    Engine::SceneObject& object = runtime.CreateObject("DebugMenuOpener");
    runtime.DontDestroyOnLoad(object);
    object.AddComponent<DebugMenuOpener>();
}

void DebugMenuOpener::Update()
{
    // Found, not made: the splash makes the screen manager.
    ScreenManager* screens = Engine::Runtime::Current().FindObjectOfType<ScreenManager>();
    // The splash runs frames of its own until the first screen shows.
    if (!screens || !screens->activeScreen()) {
        Sleep();
        return;
    }
    screens->ShowCheatPopup();
    Engine::Runtime::Current().Destroy(gameObject());
}
