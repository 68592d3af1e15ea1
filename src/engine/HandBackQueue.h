#pragma once

#include "engine/WakeSignal.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

class Runtime;

// Work handed back from other threads to the main thread: what is posted runs
// there at the start of the next frame, which posting makes due (it wakes a
// window that sleeps between frames). The owner keeps the queue as a member,
// and what it still holds when it goes is dropped, so no closure outlives it.
class HandBackQueue {
public:
    // Main thread, for the current runtime (without one, nothing posted runs).
    HandBackQueue();
    ~HandBackQueue();
    HandBackQueue(const HandBackQueue&) = delete;
    HandBackQueue& operator=(const HandBackQueue&) = delete;

    // Any thread.
    void Post(std::function<void()> step);

private:
    friend class Runtime;
    // The runtime's, at the start of each frame.
    void RunPosted();

    Runtime* _runtime = nullptr;
    bool* _goneWhileRunning = nullptr; // a step may destroy the owner, and with it this
    std::shared_ptr<WakeSignal> _wake;
    std::mutex _mutex;
    std::vector<std::function<void()>> _posted;
};

} // namespace Engine
