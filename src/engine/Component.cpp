/*
 * Moves a component between its active and inactive states and keeps the runtime's registration in
 * step. SetEnabled leads to Activate or Deactivate, and _enableCalled pairs each OnEnable with one
 * OnDisable. Subscriptions handed to Own end after OnDisable, so that hook can still rely on them.
 */
#include "engine/Component.h"

#include "engine/Runtime.h"
#include "engine/SceneVersion.h"

#include <algorithm>

namespace Engine {

RectTransform& Component::rectTransform() const { return _owner->rectTransform(); }

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (!_owner)
        return;
    if (enabled && _owner->activeInHierarchy())
        Activate();
    else if (!enabled)
        Deactivate();
}

void Component::Activate()
{
    Runtime::CallbackScope scope(Runtime::Current());
    if (!_awoken) {
        _awoken = true;
        Awake();
    }
    // Awake may have switched things off again.
    if (_enabled && !_enableCalled && !_destroyPending && _owner->activeInHierarchy()) {
        // Set before OnEnable runs: if that hook disables the component, Deactivate sees the flag
        // and undoes the registration.
        _enableCalled = true;
        SceneVersion::HitsChanged();
        Runtime::Current().Register(*this);
        OnEnable();
    }
}

void Component::Deactivate()
{
    if (!_enableCalled)
        return;
    Runtime::CallbackScope scope(Runtime::Current());
    _enableCalled = false;
    SceneVersion::HitsChanged();
    Runtime::Current().Unregister(*this);
    OnDisable();
    EndSubscriptions();
}

void Component::Sleep()
{
    _asleep = true;
    _sleepUntil = kNeverDue;
}

void Component::SleepFor(double seconds)
{
    _asleep = true;
    _sleepUntil = Runtime::Current().clockAtTime() + std::max(0.0, seconds);
}

void Component::Own(Subscription subscription)
{
    if (!subscription.active())
        return;
    // A component awaiting destruction takes nothing new; the subscription ends here instead of
    // being kept for a later Deactivate.
    if (_destroyPending) {
        subscription.Dispose();
        return;
    }
    if (!_subscriptions)
        _subscriptions = std::make_unique<std::vector<Subscription>>();
    _subscriptions->push_back(std::move(subscription));
}

void Component::EndSubscriptions()
{
    if (!_subscriptions)
        return;
    // Taken out first: ending one may run code that subscribes again.
    std::vector<Subscription> ending;
    ending.swap(*_subscriptions);
    ending.clear();
}

} // namespace Engine
