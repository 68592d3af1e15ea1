#pragma once

#include "engine/rx/IDisposable.h"

#include <functional>
#include <memory>

namespace Engine::Rx {

// The flag every observer along an operator chain shares: the subscription's
// link. Disposing only flips it, so it is safe from inside the observer's own
// callback; sources drop disposed observers when they next look at them. The
// observers keep it alive, so a subscription whose source let go is inert.
class DisposedFlag final : public Subscription::Link {
public:
    bool disposed = false;
    void Unlink() override { disposed = true; }
    bool linked() const override { return !disposed; }
};

// The receiving end of one subscription. Sources call through a shared_ptr
// they hold for the call.
template <class T>
class Observer final {
public:
    using OnNextFunction = std::function<void(const T&)>;
    using OnCompletedFunction = std::function<void()>;

    Observer(OnNextFunction onNext, OnCompletedFunction onCompleted, std::shared_ptr<DisposedFlag> disposed)
        : _onNext(std::move(onNext)), _onCompleted(std::move(onCompleted)), _disposed(std::move(disposed))
    {
    }

    bool isDisposed() const { return _disposed->disposed; }
    void Dispose() { _disposed->disposed = true; }

    void OnNext(const T& value) const
    {
        if (!_disposed->disposed && _onNext)
            _onNext(value);
    }
    void OnCompleted() const
    {
        if (!_disposed->disposed && _onCompleted)
            _onCompleted();
    }

    const std::shared_ptr<DisposedFlag>& disposedFlag() const { return _disposed; }

private:
    const OnNextFunction _onNext;
    const OnCompletedFunction _onCompleted;
    const std::shared_ptr<DisposedFlag> _disposed;
};

template <class T>
using ObserverPtr = std::shared_ptr<Observer<T>>;

} // namespace Engine::Rx
