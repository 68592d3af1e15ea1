#pragma once

#include <memory>

namespace Engine::Rx {

// Something that holds a resource until told to let go: a subscription, a
// timer, a service the container tears down.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// The handle a subscription hands back. Dropping it does not end the
// subscription (the source keeps it); Dispose does.
using Subscription = std::shared_ptr<IDisposable>;

} // namespace Engine::Rx
