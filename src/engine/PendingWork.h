#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// Work the game has handed to another thread and whose answer comes back in a later
// frame (an HTTP exchange, a probe of a system service). The window never waits for
// it. The headless driver does, before simulated time moves on, so that what a script
// shows does not depend on how fast the machine or a peer answers. Kept by shared
// pointer, as the WakeSignal is, so work that ends after its runtime harms nothing.
class PendingWork : public std::enable_shared_from_this<PendingWork> {
public:
    // Held by the work while it runs: it ends at End(), or when the ticket goes.
    class Ticket {
    public:
        Ticket() = default;
        Ticket(Ticket&& other) noexcept;
        Ticket& operator=(Ticket&& other) noexcept;
        ~Ticket() { End(); }
        // Any thread; once is enough.
        void End();

    private:
        friend class PendingWork;
        Ticket(std::shared_ptr<PendingWork> owner, std::uint64_t id) : _owner(std::move(owner)), _id(id) {}
        std::shared_ptr<PendingWork> _owner;
        std::uint64_t _id = 0;
    };

    // Any thread. `what` names the work ("POST https://...") should it take too long.
    Ticket Begin(std::string what);
    // Main thread: waits until all the work begun has ended, at most `timeout`. Returns
    // the names of what still runs then, which is not waited for again; empty when all ended.
    std::vector<std::string> WaitForAll(std::chrono::milliseconds timeout);

private:
    void End(std::uint64_t id);

    std::mutex _mutex;
    std::condition_variable _ended;
    std::map<std::uint64_t, std::string> _running; // waited for
    std::uint64_t _next = 1;
};

} // namespace Engine
