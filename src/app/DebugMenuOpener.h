#pragma once

#include "engine/ComponentOf.h"

// A development entry (--debug-menu): opens the testers' menu once the game
// shows its first screen, then goes.
class DebugMenuOpener : public Engine::ComponentOf<DebugMenuOpener> {
public:
    // Made on an object that survives the splash's scene loads.
    static void Install(Engine::Runtime& runtime);

    void Update() override;
};
