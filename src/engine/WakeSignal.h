#pragma once

#include <atomic>
#include <functional>
#include <mutex>

namespace Engine {

// How a worker thread tells the main thread that it has handed something back:
// the runtime's next frame is then due at once, and a front end sleeping until
// its next frame is woken. Workers keep it by shared pointer, so a late answer
// after the runtime has gone wakes nobody and harms nothing.
class WakeSignal {
public:
    // Any thread.
    void Wake();

    // Main thread: whether a wake has come since the last Take, clearing it.
    bool Take() { return _pending.exchange(false); }
    bool pending() const { return _pending.load(); }

    // The front end's way to interrupt its wait (called on the waking thread);
    // null when nothing waits. Cleared by the runtime when it goes.
    void SetNotifier(std::function<void()> notify);

private:
    std::atomic<bool> _pending{false};
    std::mutex _mutex;
    std::function<void()> _notify;
};

} // namespace Engine
