#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// A list of parameterless listeners raised synchronously. A listener removed while the
// notification is being raised is not called afterwards; one added meanwhile waits for the next raise.
class Notification {
public:
    using Listener = std::function<void()>;
    using Id = std::uint64_t;

    Id Add(Listener listener)
    {
        const Id id = _nextId++;
        _listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
        return id;
    }

    void Remove(Id id)
    {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }

    void Clear() { _listeners.clear(); }

    std::size_t listenerCount() const { return _listeners.size(); }

    void Raise() const
    {
        const auto snapshot = _listeners;
        for (const auto& [id, listener] : snapshot) {
            const bool stillListening = std::any_of(_listeners.begin(), _listeners.end(), [id = id](const auto& entry) { return entry.first == id; });
            if (stillListening)
                (*listener)();
        }
    }

private:
    std::vector<std::pair<Id, std::shared_ptr<Listener>>> _listeners;
    Id _nextId = 1;
};

} // namespace Engine
