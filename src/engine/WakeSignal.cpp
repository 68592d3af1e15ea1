/*
 * Raises the flag before notifying, so a woken thread finds the wake already pending.
 */
#include "engine/WakeSignal.h"

namespace Engine {

void WakeSignal::Wake()
{
    _pending.store(true);
    std::lock_guard lock(_mutex);
    // Runs under the lock, so the notifier must not call Wake or SetNotifier.
    if (_notify)
        _notify();
}

void WakeSignal::SetNotifier(std::function<void()> notify)
{
    std::lock_guard lock(_mutex);
    _notify = std::move(notify);
}

} // namespace Engine
