#pragma once

#include "engine/Event.h"

namespace Engine {
class Component;
}

// The back key as screens and popups take it: each one routes the key here while it takes
// keys, and the screen manager, which decides what back does, listens.
class BackKey {
public:
    // `owner` takes the back key while it is enabled and the topmost that takes keys.
    static void RouteFrom(Engine::Component& owner);

    static inline Engine::Event<> OnPressed{Engine::kClassWide};
};
