#pragma once

#include "engine/rx/Observable.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine::Rx {

// A stream the owner pushes values into. Observers that subscribe while a
// value is being delivered get only the later values. Observables taken from
// a subject stay safe after it is gone: they simply never emit.
template <class T>
class Subject {
public:
    Subject() : _state(std::make_shared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value)
    {
        // Locals only from here: a callback may destroy this subject.
        const std::shared_ptr<State> state = _state;
        const std::vector<ObserverPtr<T>> snapshot = state->observers;
        for (const ObserverPtr<T>& observer : snapshot)
            observer->OnNext(value);
        state->Prune();
    }

    void OnCompleted()
    {
        const std::shared_ptr<State> state = _state;
        if (state->completed)
            return;
        state->completed = true;
        std::vector<ObserverPtr<T>> observers;
        observers.swap(state->observers);
        for (const ObserverPtr<T>& observer : observers)
            observer->OnCompleted();
    }

    bool HasObservers() const
    {
        return std::any_of(_state->observers.begin(), _state->observers.end(),
                           [](const ObserverPtr<T>& observer) { return !observer->isDisposed(); });
    }

    Observable<T> AsObservable() const
    {
        return Observable<T>([weak = std::weak_ptr<State>(_state)](const ObserverPtr<T>& down) {
            const std::shared_ptr<State> state = weak.lock();
            if (!state)
                return;
            if (state->completed) {
                down->OnCompleted();
                return;
            }
            state->Prune();
            state->observers.push_back(down);
        });
    }

    Subscription Subscribe(typename Observer<T>::OnNextFunction onNext,
                           typename Observer<T>::OnCompletedFunction onCompleted = {}) const
    {
        return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
    }

private:
    struct State {
        std::vector<ObserverPtr<T>> observers;
        bool completed = false;
        void Prune()
        {
            std::erase_if(observers, [](const ObserverPtr<T>& observer) { return observer->isDisposed(); });
        }
    };

    std::shared_ptr<State> _state;
};

} // namespace Engine::Rx
