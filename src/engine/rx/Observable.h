#pragma once

#include "engine/rx/Observer.h"

#include <functional>
#include <memory>

namespace Engine::Rx {

// A stream of values of type T. It is only a recipe: each Subscribe connects a
// new observer to the source. Streams end by completing; there is no error
// channel (failures are logged where they happen).
template <class T>
class Observable {
public:
    using ConnectFunction = std::function<void(const ObserverPtr<T>&)>;

    Observable() = default;
    explicit Observable(ConnectFunction connect) : _connect(std::move(connect)) {}

    // Ends when the subscription is destroyed or disposed; completion ends it too.
    Subscription Subscribe(typename Observer<T>::OnNextFunction onNext,
                           typename Observer<T>::OnCompletedFunction onCompleted = {}) const
    {
        auto disposed = std::make_shared<DisposedFlag>();
        auto observer = std::make_shared<Observer<T>>(
            std::move(onNext),
            [flag = disposed.get(), onCompleted = std::move(onCompleted)] {
                flag->disposed = true;
                if (onCompleted)
                    onCompleted();
            },
            disposed);
        Subscription subscription{std::weak_ptr<Subscription::Link>(disposed)};
        Connect(observer);
        return subscription;
    }

    // Hands an existing observer to the source (used by operators and sources).
    void Connect(const ObserverPtr<T>& observer) const
    {
        if (_connect && !observer->isDisposed())
            _connect(observer);
    }

    // Only the values that pass `predicate`.
    Observable Where(std::function<bool(const T&)> predicate) const
    {
        return Observable([source = *this, predicate = std::move(predicate)](const ObserverPtr<T>& down) {
            source.Connect(std::make_shared<Observer<T>>(
                [down, predicate](const T& value) {
                    if (predicate(value))
                        down->OnNext(value);
                },
                [down] { down->OnCompleted(); }, down->disposedFlag()));
        });
    }

    // The first value, then completion.
    Observable First() const
    {
        return Observable([source = *this](const ObserverPtr<T>& down) {
            source.Connect(std::make_shared<Observer<T>>(
                [down](const T& value) {
                    down->OnNext(value);
                    down->OnCompleted();
                },
                [down] { down->OnCompleted(); }, down->disposedFlag()));
        });
    }

    // Everything after the first `count` values.
    Observable Skip(int count) const
    {
        return Observable([source = *this, count](const ObserverPtr<T>& down) {
            auto left = std::make_shared<int>(count);
            source.Connect(std::make_shared<Observer<T>>(
                [down, left](const T& value) {
                    if (*left > 0)
                        --*left;
                    else
                        down->OnNext(value);
                },
                [down] { down->OnCompleted(); }, down->disposedFlag()));
        });
    }

    // One value at once on subscription, then completion: an answer that is already known.
    static Observable Return(T value)
    {
        return Observable([value = std::move(value)](const ObserverPtr<T>& down) {
            down->OnNext(value);
            down->OnCompleted();
        });
    }

private:
    ConnectFunction _connect;
};

} // namespace Engine::Rx
