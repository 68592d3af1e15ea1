#pragma once

#include "engine/Subscription.h"

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Engine {

class RectTransform;
class SceneObject;

// A behaviour attached to a scene object. The lifecycle follows the object:
// Awake once, when it first becomes active in the hierarchy; OnEnable/OnDisable
// whenever "active and enabled" changes; Start before the first update; then
// Update, FixedUpdate (fixed 0.02 s steps) and LateUpdate every frame while
// active and enabled; OnDestroy when it goes away (deferred to frame end).
//
// Derive through ComponentOf<Derived> (ComponentOf.h), which supplies cloning
// and tells the runtime which per-frame hooks the class really uses.
class Component {
public:
    // Bits of Callbacks(): which per-frame hooks a class overrides.
    enum Callback : unsigned { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

    Component() = default;
    virtual ~Component() = default;

    SceneObject& gameObject() const { return *_owner; }
    RectTransform& rectTransform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return _enableCalled; }

    template <class T> T* GetComponent() const;

    // Keeps `subscription` until this component is disabled or destroyed,
    // whichever comes first: nothing calls back into a switched-off view.
    void Own(Subscription subscription);

    // Frames on demand (docs/engine.md). While a component with per-frame
    // hooks is active, the window runs frames for it, unless in the current
    // last hook it said it has nothing to do: Sleep() until another reason runs
    // a frame, SleepFor(seconds) to be woken then. The word lasts until its
    // hooks are called again (a FixedUpdate only in frames with a fixed step),
    // and it is awake again unless it says so again.
    void Sleep();
    void SleepFor(double seconds);
    // Awake again now (state its hooks read was changed from outside them).
    void WakeUp() { _asleep = false; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // A fresh copy for a live copy of an object (TemplateLibrary::Instantiate),
    // references and all; the library then points the references the class
    // registered into the copy. Views made from templates are made again from
    // their description instead.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Calls `visit` with the component's class, then with each component class
    // it is built on, until a call returns true; true when one did.
    virtual bool VisitClasses(const std::function<bool(const std::type_info& type)>& /*visit*/) const { return false; }
    virtual unsigned Callbacks() const = 0;

protected:
    // Copies carry the authored state (enabled) but none of the runtime state.
    Component(const Component& other) : _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;

private:
    friend class SceneObject;
    friend class Runtime;

    void Activate();
    void Deactivate();
    void EndSubscriptions();

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _destroyPending = false;
    int _slots[3] = {-1, -1, -1};
    bool _asleep = false;     // said so in its last hook
    double _sleepUntil = 0.0; // on the runtime's clock
    std::unique_ptr<std::vector<Subscription>> _subscriptions;
};

} // namespace Engine

#include "engine/SceneObject.h"

namespace Engine {
template <class T> T* Component::GetComponent() const { return _owner->GetComponent<T>(); }
} // namespace Engine
