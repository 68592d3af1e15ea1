#pragma once

#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/LayoutSystem.h"

#include <memory>

namespace Engine {

// Adds the UI's per-frame systems in the order they must run: canvases are
// fitted to the screen before the pointer is routed, the pointer before the
// keys, and the focus ring follows its button once layout has placed it.
inline void InstallUiSystems(Runtime& runtime)
{
    runtime.AddSystem(std::make_unique<LayoutSystem>(runtime));
    runtime.AddSystem(std::make_unique<EventSystem>(runtime));
    KeyRouter::Of(runtime);
    KeyFocus::Of(runtime);
}

} // namespace Engine
