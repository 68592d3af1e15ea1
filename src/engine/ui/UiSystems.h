#pragma once

#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/LayoutSystem.h"

#include <memory>

namespace Engine {

// Adds the UI's per-frame systems in the order they must run: canvases are
// fitted to the screen before the pointer is routed, the pointer before the keys.
inline void InstallUiSystems(Runtime& runtime)
{
    runtime.AddSystem(std::make_unique<LayoutSystem>(runtime));
    runtime.AddSystem(std::make_unique<EventSystem>(runtime));
    KeyRouter::Of(runtime);
}

} // namespace Engine
