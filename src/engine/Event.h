#pragma once

#include "engine/ListenerList.h"
#include "engine/RuntimeServices.h"
#include "engine/Subscription.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace Engine {

class Component;

// Marks an event as class-wide: `static inline Event<> OnChanged{kClassWide};`.
struct ClassWideTag {};
inline constexpr ClassWideTag kClassWide{};

namespace EventDetail {
// The current runtime's services, or nullptr when there is no runtime.
inline RuntimeServices* CurrentServices();
// Logs that a class-wide event was subscribed to with no runtime to keep the listener.
void ReportNoRuntime();
// Hands `subscription` to `owner`, which ends it when disabled or destroyed.
void GiveTo(Component& owner, Subscription subscription);
} // namespace EventDetail

// A notification raised synchronously to its listeners, in the order they
// subscribed (see ListenerList for changes made during a raise). An instance
// event (a button's onClick) keeps its listeners itself; a class-wide one keeps
// them in the current runtime, so each runtime starts with none and they go
// with it. Raising with no listener does nothing.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    explicit Event(ClassWideTag) : _key(RuntimeServices::NewKey() + 1) {}
    // A copy (of a component that is instantiated) starts with no listeners.
    Event(const Event& other) : _key(other._key) {}
    Event& operator=(const Event&) = delete;

    // Ends when the subscription is destroyed or disposed.
    Subscription Subscribe(Listener listener) const
    {
        List* list = Own();
        if (!list) {
            EventDetail::ReportNoRuntime();
            return Subscription();
        }
        return list->Add(std::move(listener));
    }
    // Ends at the latest when `owner` is disabled or destroyed.
    void Subscribe(Component& owner, Listener listener) const
    {
        EventDetail::GiveTo(owner, Subscribe(std::move(listener)));
    }

    void Raise(Args... args) const
    {
        // Held for the raise: a listener may destroy whatever owns this event.
        if (const std::shared_ptr<List> list = Shared(); list && !list->empty())
            list->CallAll(args...);
    }

    std::size_t listenerCount() const
    {
        const std::shared_ptr<List> list = Shared();
        return list ? list->size() : 0;
    }

private:
    using List = ListenerList<void(Args...)>;

    std::shared_ptr<List> Shared() const
    {
        if (_key == 0)
            return _own;
        RuntimeServices* services = EventDetail::CurrentServices();
        return services ? services->FindShared<List>(_key - 1) : nullptr;
    }

    List* Own() const
    {
        if (_key == 0) {
            if (!_own)
                _own = std::make_shared<List>();
            return _own.get();
        }
        RuntimeServices* services = EventDetail::CurrentServices();
        return services ? &services->Get<List>(_key - 1) : nullptr;
    }

    std::size_t _key = 0; // 0: an instance event; else the class-wide event's service key + 1
    mutable std::shared_ptr<List> _own;
};

} // namespace Engine

#include "engine/Runtime.h"

namespace Engine::EventDetail {
inline RuntimeServices* CurrentServices()
{
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->services() : nullptr;
}
} // namespace Engine::EventDetail
