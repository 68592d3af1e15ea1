#pragma once

#include "engine/TimeState.h"

namespace Engine {

// Read access to the current runtime's clock readings.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static long frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

} // namespace Engine
