#pragma once

#include "engine/rx/Subject.h"

#include <memory>

namespace Engine::Rx {

// A value with a stream of its changes. Subscribing reports the current value
// at once and then every change; ObserveChanges reports only later changes.
// Setting the value it already has reports nothing. A const reference is the
// read-only view.
//
// Copying copies the value only: a component copied from a template must not
// carry the template's listeners.
template <class T>
class ReactiveProperty {
public:
    explicit ReactiveProperty(T initial = T{}) : _state(std::make_shared<State>(std::move(initial))) {}
    ReactiveProperty(const ReactiveProperty& other) : ReactiveProperty(other.Value()) {}
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return _state->value; }

    void SetValue(T value)
    {
        if (value == _state->value)
            return;
        const std::shared_ptr<State> state = _state;
        state->value = std::move(value);
        const T reported = state->value; // a listener may change the value again
        state->changes.OnNext(reported);
    }

    Observable<T> AsObservable() const
    {
        return Observable<T>([weak = std::weak_ptr<State>(_state)](const ObserverPtr<T>& down) {
            const std::shared_ptr<State> state = weak.lock();
            if (!state)
                return;
            const T current = state->value;
            down->OnNext(current);
            state->changes.AsObservable().Connect(down);
        });
    }

    Observable<T> ObserveChanges() const { return _state->changes.AsObservable(); }

    Subscription Subscribe(typename Observer<T>::OnNextFunction onNext,
                           typename Observer<T>::OnCompletedFunction onCompleted = {}) const
    {
        return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
    }

private:
    struct State {
        explicit State(T initial) : value(std::move(initial)) {}
        T value;
        Subject<T> changes;
    };

    std::shared_ptr<State> _state;
};

} // namespace Engine::Rx
