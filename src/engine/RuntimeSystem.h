#pragma once

namespace Engine {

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
};

} // namespace Engine
