/*
 * Reads the current runtime's TimeState afresh on each call, so the readings follow whichever
 * runtime is current. Inside a fixed step, deltaTime and time switch to the fixed readings, while
 * the unscaled ones stay as they are.
 */
#include "engine/Time.h"

#include "engine/Runtime.h"

namespace Engine {

namespace {
TimeState& State() { return Runtime::Current().time(); }
} // namespace

float Time::deltaTime()
{
    const TimeState& state = State();
    return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(State().inFixedStep ? State().fixedTime : State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
long Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
// A negative scale becomes 0: time can stop but not run backwards.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }

} // namespace Engine
