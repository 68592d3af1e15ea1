#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A list of listeners called in the order they were added. Listeners may
// add or remove listeners (themselves too) while being called; changes
// take effect from the next call.
template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener)
    {
        _listeners.emplace_back(++_lastId, std::move(listener));
        return _lastId;
    }
    void RemoveListener(int id)
    {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int listenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) const
    {
        const auto snapshot = _listeners;
        for (const auto& entry : snapshot)
            entry.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _lastId = 0;
};

} // namespace Engine
