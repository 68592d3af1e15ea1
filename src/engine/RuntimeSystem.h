#pragma once

#include <limits>

namespace Engine {

// When a frame is due, on the runtime's clock (IClock::Now): kDueNow for the
// next frame, kNeverDue for no frame of one's own (see docs/engine.md).
inline constexpr double kDueNow = -std::numeric_limits<double>::infinity();
inline constexpr double kNeverDue = std::numeric_limits<double>::infinity();

class Component;
class SceneObject;

// An engine service that runs at fixed points of every frame (the event
// system, tweens, layout). Systems run in the order they were added.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    // Before any component's update: input routing.
    virtual void EarlyUpdate() {}
    virtual void FixedUpdate() {}
    // After the components' Update.
    virtual void Update() {}
    // After the components' LateUpdate, before drawing: layout.
    virtual void LateUpdate() {}
    // An object is about to be freed: drop every reference to it or its components.
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
    // A component removed on its own is about to be freed.
    virtual void OnComponentDestroyed(Component& /*component*/) {}
    // The application was paused or resumed (after the components heard of it).
    virtual void OnApplicationPause(bool /*paused*/) {}

    // When this system next needs a frame, given the clock reading that the
    // runtime's time stands for (Runtime::clockAtTime): kDueNow while it has
    // work every frame, the time of its next piece of work (a timer, a
    // delay's end), or kNeverDue while it waits for input or for another
    // thread's wake-up (WakeSignal). A system that does not say keeps frames
    // coming, so a forgotten case costs frames, never a freeze.
    virtual double NextFrameDue(double /*clockAtTime*/) const { return kDueNow; }
    // The front end slept through this much time with nothing due (scaled
    // and unscaled seconds; Runtime::CatchUp): move whatever waits on time
    // over it, as if the frames in between had run.
    virtual void SkipTime(double /*scaled*/, double /*unscaled*/) {}
};

} // namespace Engine
