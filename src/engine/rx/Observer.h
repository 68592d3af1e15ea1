#pragma once

#include "engine/rx/IDisposable.h"

#include <functional>
#include <memory>

namespace Engine::Rx {

// The receiving end of one subscription. Every observer along an operator
// chain shares one "disposed" flag, so disposing the handle silences the whole
// chain at once. Disposing only flips that flag: it is safe from inside the
// observer's own callback, and sources drop disposed observers when they next
// look at them. Sources call through a shared_ptr they hold for the call.
template <class T>
class Observer final : public IDisposable {
public:
    using OnNextFunction = std::function<void(const T&)>;
    using OnCompletedFunction = std::function<void()>;

    Observer(OnNextFunction onNext, OnCompletedFunction onCompleted, std::shared_ptr<bool> disposed)
        : _onNext(std::move(onNext)), _onCompleted(std::move(onCompleted)), _disposed(std::move(disposed))
    {
    }

    bool isDisposed() const { return *_disposed; }
    void Dispose() override { *_disposed = true; }

    void OnNext(const T& value) const
    {
        if (!*_disposed && _onNext)
            _onNext(value);
    }
    void OnCompleted() const
    {
        if (!*_disposed && _onCompleted)
            _onCompleted();
    }

    const std::shared_ptr<bool>& disposedFlag() const { return _disposed; }

private:
    const OnNextFunction _onNext;
    const OnCompletedFunction _onCompleted;
    const std::shared_ptr<bool> _disposed;
};

template <class T>
using ObserverPtr = std::shared_ptr<Observer<T>>;

} // namespace Engine::Rx
