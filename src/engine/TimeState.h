#pragma once

namespace Engine {

// The current frame's clock readings, in seconds.
struct TimeState {
    double time = 0.0;                 // scaled time since start-up at this frame
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;            // scaled; the fixed step while in FixedUpdate
    float unscaledDeltaTime = 0.0f;
    double fixedTime = 0.0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f; // longer frames are clipped, so a stall does not run hundreds of fixed steps
    double realtimeSinceStartup = 0.0;
    long frameCount = 0;
    bool inFixedStep = false;
};

} // namespace Engine
