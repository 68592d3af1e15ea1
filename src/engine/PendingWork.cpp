/*
 * Keeps track of work running on other threads and lets the main thread wait for it. Begin files a
 * name under a new id and hands out a ticket; ending the ticket erases the entry and wakes
 * WaitForAll, which waits until the map is empty or time is up.
 */
#include "engine/PendingWork.h"

namespace Engine {

PendingWork::Ticket::Ticket(Ticket&& other) noexcept : _owner(std::move(other._owner)), _id(other._id) { other._owner.reset(); }

PendingWork::Ticket& PendingWork::Ticket::operator=(Ticket&& other) noexcept
{
    if (this != &other) {
        End();
        _owner = std::move(other._owner);
        _id = other._id;
        other._owner.reset();
    }
    return *this;
}

void PendingWork::Ticket::End()
{
    // Moving `_owner` out makes a second End do nothing.
    if (const std::shared_ptr<PendingWork> owner = std::move(_owner))
        owner->End(_id);
}

PendingWork::Ticket PendingWork::Begin(std::string what)
{
    std::lock_guard lock(_mutex);
    const std::uint64_t id = _next++;
    _running.emplace(id, std::move(what));
    return Ticket(shared_from_this(), id);
}

void PendingWork::End(std::uint64_t id)
{
    {
        std::lock_guard lock(_mutex);
        _running.erase(id);
    }
    _ended.notify_all();
}

std::vector<std::string> PendingWork::WaitForAll(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(_mutex);
    if (_ended.wait_for(lock, timeout, [this] { return _running.empty(); }))
        return {};
    std::vector<std::string> givenUp;
    for (auto& [id, what] : _running)
        givenUp.push_back(std::move(what));
    // A ticket that ends later finds its id gone, and its erase changes nothing.
    _running.clear();
    return givenUp;
}

} // namespace Engine
