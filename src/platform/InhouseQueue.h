#pragma once

#include "platform/EventQueueStore.h"
#include "platform/IAmplitudeClient.h"
#include "platform/InhouseEvents.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The unsent events of an in-house collection client, the same for every client (the
// desktop's, the browser's): each event is committed to the queue file before Store returns,
// so it survives a kill at any later instant and is never behind a save written after it;
// beyond either limit (a count, a size in bytes) the oldest make room; the device id is kept
// with the events. On a full disk the queue gives its room to the player's progress and goes
// on in memory. A fault that persists (events that cannot be stored, the oldest making room)
// is logged when it starts and when it ends, not at every event.
//
// Log lines go to `note`, on the thread that stores. Safe to use from two threads: the one
// that logs events, and one that sends them.
class InhouseQueue {
public:
    // The queue file and its limits are the settings'.
    InhouseQueue(const IAmplitudeClient::ClientSettings& settings, InhouseEvents::Note note);

    // Opens the queue file (an empty path keeps the queue in memory); done once, by the first
    // call or the first event. False when not even a queue in memory could be made (logged):
    // then nothing is kept.
    bool Open();
    bool IsOpen() const { return _store != nullptr; }
    // Whether the queue held events of an earlier run when it was opened.
    bool HeldEarlierEvents() const { return _heldEarlier; }

    // Commits the event, made with the device's facts, to the queue; false when it could not be.
    bool Store(const InhouseEvents::Event& event, const InhouseEvents::Device& device);
    // The room the queue's files take is given back (logged), its events kept in memory; false
    // when it had none to give.
    bool GiveUpDiskSpace();

    std::int64_t Count() const { return _count; }
    std::vector<EventQueueStore::Row> Oldest(std::size_t count);
    // Takes the events up to and including `id` off; how many went, or nullopt with the reason.
    std::optional<std::int64_t> RemoveUpTo(std::int64_t id, std::string& why);

    // The end of the run: events that were kept in memory end with it unsent (logged).
    void Close();

private:
    // The queue goes on in memory, its files removed; the line that tells it, none when it could
    // not. The store's lock is held.
    std::optional<std::string> MoveToMemory();
    // A damaged file the store found and replaced while it worked (EventQueueStore::TakeNote).
    void TellReplaced(const std::string& note) const;

    const std::filesystem::path _file;
    const EventQueueStore::Limits _limits;
    const InhouseEvents::Note _note;
    bool _opened = false;
    bool _heldEarlier = false;
    std::string _deviceId;
    // Events lost in a row, since they could not be stored; the oldest that made room in a row.
    std::size_t _lost = 0;
    std::size_t _madeRoom = 0;

    mutable std::mutex _mutex;
    std::unique_ptr<EventQueueStore> _store;
    std::atomic<std::int64_t> _count{0};
};

} // namespace Platform
