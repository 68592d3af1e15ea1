#include "engine/Application.h"

#include "engine/Component.h"
#include "engine/Runtime.h"

namespace Engine {

void Application::SetFocus(bool focused)
{
    if (focused == _focused)
        return;
    _focused = focused;
    _runtime.RequestFrame();
    _runtime.Broadcast([focused](Component& component) { component.OnApplicationFocus(focused); });
}

void Application::SetPause(bool paused)
{
    if (paused == _paused)
        return;
    _paused = paused;
    _runtime.RequestFrame();
    _runtime.Broadcast([paused](Component& component) { component.OnApplicationPause(paused); });
    _runtime.ForEachSystem([paused](RuntimeSystem& system) { system.OnApplicationPause(paused); });
}

void Application::Quit()
{
    if (_quitRequested)
        return;
    _quitRequested = true;
    // A phone always takes focus away from an application and pauses it before it ends it;
    // what saves on those moments must get its chance here too.
    SetFocus(false);
    SetPause(true);
    _runtime.Broadcast([](Component& component) { component.OnApplicationQuit(); });
}

} // namespace Engine
