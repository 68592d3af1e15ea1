/*
 * Puts events into an EventQueueStore, hands out the oldest rows for upload and removes them by
 * id, moving the queue from disk into memory when space runs out. Calls on the store are made
 * under _mutex; log texts are collected there and passed to _note only after the lock is released.
 * Store opens the queue itself, while Oldest and RemoveUpTo use the store unchecked and need a
 * successful Open first.
 */
#include "platform/InhouseQueue.h"

namespace Platform {

InhouseQueue::InhouseQueue(const IAmplitudeClient::ClientSettings& settings, InhouseEvents::Note note)
    : _file(settings.queueFile),
      _limits{static_cast<std::int64_t>(settings.maxQueuedEvents), static_cast<std::int64_t>(settings.maxQueuedBytes)},
      _note(std::move(note))
{
}

bool InhouseQueue::Open()
{
    // Opening is tried once: after a failure, later calls report the same result without another
    // attempt.
    if (_opened)
        return IsOpen();
    _opened = true;
    std::string note;
    std::unique_lock lock(_mutex);
    _store = EventQueueStore::Open(_file, _limits, note);
    // Done before the device id is looked up, so a new id is written to the store that stays in
    // use.
    const std::optional<std::string> moved = _store && _store->OutOfSpace() ? MoveToMemory() : std::nullopt;
    if (_store) {
        _deviceId = _store->Meta(InhouseEvents::kDeviceIdKey).value_or("");
        // An id is made only when the store has none. If NewUuid had no random source, the stored
        // id is empty and the next opening tries again.
        if (_deviceId.empty()) {
            _deviceId = InhouseEvents::NewUuid();
            _store->SetMeta(InhouseEvents::kDeviceIdKey, _deviceId);
        }
        _count = _store->Count();
        // True only for events already there at opening, before this run adds its own.
        _heldEarlier = _count > 0;
    }
    lock.unlock();
    if (!note.empty())
        _note(Engine::LogLevel::Error, "[Inhouse] " + note);
    if (moved)
        _note(Engine::LogLevel::Warning, *moved);
    return IsOpen();
}

bool InhouseQueue::Store(const InhouseEvents::Event& event, const InhouseEvents::Device& device)
{
    if (!Open())
        return false;
    // Built after Open, which loads _deviceId, and before the lock, which then covers just the
    // store's work.
    const std::vector<std::string> bodies = {InhouseEvents::Body(event, _deviceId, device)};
    std::string why;
    std::int64_t madeRoom = 0;
    bool stored = false;
    std::optional<std::string> moved;
    std::string replaced;
    {
        std::lock_guard lock(_mutex);
        stored = _store->Append(bodies, why, &madeRoom);
        // Only a full disk earns a second attempt, in memory. After any other failure, or if the
        // move fails, the event is lost and counted below.
        if (!stored && _store->OutOfSpace()) {
            moved = MoveToMemory();
            stored = moved && _store->Append(bodies, why, &madeRoom);
        }
        _count = _store->Count();
        replaced = _store->TakeNote();
    }
    TellReplaced(replaced);
    if (moved)
        _note(Engine::LogLevel::Warning, *moved);
    if (!stored) {
        // Only the first loss in a row is logged; the total follows when storing works again.
        if (_lost == 0)
            _note(Engine::LogLevel::Error, "[Inhouse] Events cannot be stored (" + why + "); they are lost until storing works again");
        _lost += bodies.size();
        return false;
    }
    if (_lost > 0)
        _note(Engine::LogLevel::Info, "[Inhouse] Events are stored again; the " + InhouseEvents::Events(_lost) + " before could not be and are lost");
    _lost = 0;
    // _madeRoom sums the events pushed out by consecutive stores. If three stores push out 1, 2
    // and 0, it goes 1, 3, 0: the first warns, the second is silent, and the third reports that 3
    // made room.
    if (madeRoom > 0 && _madeRoom == 0)
        _note(Engine::LogLevel::Warning, "[Inhouse] More than " + InhouseEvents::Events(static_cast<std::size_t>(_limits.events)) + " or " +
                                             std::to_string(_limits.bytes) + " bytes wait to be sent; the oldest make room for the newest from now on");
    if (madeRoom == 0 && _madeRoom > 0)
        _note(Engine::LogLevel::Info, "[Inhouse] The queue is within its limits again; the oldest " + InhouseEvents::Events(_madeRoom) + " made room");
    _madeRoom = madeRoom > 0 ? _madeRoom + static_cast<std::size_t>(madeRoom) : 0;
    return true;
}

bool InhouseQueue::GiveUpDiskSpace()
{
    if (!IsOpen())
        return false;
    std::optional<std::string> moved;
    {
        std::lock_guard lock(_mutex);
        moved = MoveToMemory();
    }
    if (moved)
        _note(Engine::LogLevel::Warning, *moved);
    return moved.has_value();
}

// The caller must hold _mutex and a store. The log line is returned, not logged, so that the
// caller can pass it on after unlocking; nullopt means the move failed.
std::optional<std::string> InhouseQueue::MoveToMemory()
{
    // Counted before the move, so the line tells how many events the file held.
    const std::string held = InhouseEvents::Events(static_cast<std::size_t>(_store->Count()));
    std::string why;
    if (!_store->MoveToMemory(why))
        return std::nullopt;
    return "[Inhouse] The disk is full: " + _file.string() + " is removed to give its room to the player's progress; its " + held +
           " and the rest of the run's are kept in memory";
}

std::vector<EventQueueStore::Row> InhouseQueue::Oldest(std::size_t count)
{
    std::vector<EventQueueStore::Row> rows;
    std::string replaced;
    {
        std::lock_guard lock(_mutex);
        rows = _store->Oldest(count);
        _count = _store->Count();
        replaced = _store->TakeNote();
    }
    TellReplaced(replaced);
    return rows;
}

// The id is the last one to go, so a sender passes the id of the last row it has dealt with.
std::optional<std::int64_t> InhouseQueue::RemoveUpTo(std::int64_t id, std::string& why)
{
    std::optional<std::int64_t> removed;
    std::string replaced;
    {
        std::lock_guard lock(_mutex);
        removed = _store->RemoveUpTo(id, why);
        _count = _store->Count();
        replaced = _store->TakeNote();
    }
    TellReplaced(replaced);
    return removed;
}

// Call it without _mutex held, as it runs the _note callback. An empty note means there is nothing
// to tell.
void InhouseQueue::TellReplaced(const std::string& note) const
{
    if (!note.empty())
        _note(Engine::LogLevel::Error, "[Inhouse] " + note);
}

void InhouseQueue::Close()
{
    std::int64_t unsent = 0;
    {
        std::lock_guard lock(_mutex);
        // Silent if the queue never opened, still lies on disk, or had no file to begin with; the
        // warning is for events that a move to memory took off the disk.
        if (!_store || !_store->InMemory() || _file.empty())
            return;
        unsent = _store->Count();
    }
    if (unsent > 0)
        _note(Engine::LogLevel::Warning, "[Inhouse] " + InhouseEvents::Events(static_cast<std::size_t>(unsent)) +
                                             " kept in memory end with the run unsent");
}

} // namespace Platform
