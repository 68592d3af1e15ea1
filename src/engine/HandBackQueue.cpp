/*
 * Gathers closures from other threads under a mutex and runs them as one batch when the runtime
 * asks.
 */
#include "engine/HandBackQueue.h"

#include "engine/Runtime.h"

namespace Engine {

HandBackQueue::HandBackQueue() : _runtime(Runtime::CurrentOrNull())
{
    if (!_runtime)
        return;
    _wake = _runtime->wakeSignal();
    _runtime->AddHandBacks(*this);
}

HandBackQueue::~HandBackQueue()
{
    if (_goneWhileRunning)
        *_goneWhileRunning = true;
    if (_runtime)
        _runtime->RemoveHandBacks(*this);
}

void HandBackQueue::Post(std::function<void()> step)
{
    {
        std::lock_guard lock(_mutex);
        _posted.push_back(std::move(step));
    }
    if (_wake)
        _wake->Wake();
}

void HandBackQueue::RunPosted()
{
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(_mutex);
        // Running outside the lock lets a step call Post; what it posts waits for the next batch.
        posted.swap(_posted);
    }
    bool gone = false;
    _goneWhileRunning = &gone;
    for (const auto& step : posted) {
        step();
        // The queue no longer exists here, so no member may be touched.
        if (gone)
            return;
    }
    _goneWhileRunning = nullptr;
}

} // namespace Engine
