#pragma once

#include "engine/Subscription.h"

namespace Engine::Rx {

// Something that holds a resource until told to let go: a group of
// subscriptions, a service the container tears down.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// A stream's subscription is the engine's scoped one: it ends when destroyed.
using Subscription = Engine::Subscription;

} // namespace Engine::Rx
