#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace Platform {

// The in-house client's unsent events, oldest first, in an SQLite file of
// their own: each append is one committed transaction, so a process killed at
// any instant keeps every event appended before. Used by one thread at a time.
class EventQueueStore {
public:
    struct Row {
        std::int64_t id = 0;
        std::string body;
    };
    // Beyond either, the oldest events make room.
    struct Limits {
        std::int64_t events = 0;
        std::int64_t bytes = 0; // of the events' bodies
    };

    // Opens or creates the queue at `file`; an empty path keeps it in memory.
    // A damaged file is moved aside (never deleted) and a fresh queue takes its
    // place; one that cannot be used for now (locked, unreadable, of a later
    // version) is left as it is and the queue is kept in memory. `note` says
    // which. On a full disk the file is read as it is, and OutOfSpace is true:
    // nothing can be appended before MoveToMemory. Null only when not even a
    // queue in memory can be made.
    static std::unique_ptr<EventQueueStore> Open(const std::filesystem::path& file, Limits limits, std::string& note);

    ~EventQueueStore();
    EventQueueStore(const EventQueueStore&) = delete;
    EventQueueStore& operator=(const EventQueueStore&) = delete;

    // False, with the reason, when nothing was stored (OutOfSpace says whether the
    // disk was full). How many of the oldest made room goes to `madeRoom`.
    bool Append(const std::vector<std::string>& bodies, std::string& why, std::int64_t* madeRoom = nullptr);
    // Whether the last failed append (or the opening) found no room on the disk.
    bool OutOfSpace() const { return _outOfSpace; }
    std::vector<Row> Oldest(std::size_t count);
    // Removes the events up to and including `id`; how many there were, or nullopt with the reason.
    std::optional<std::int64_t> RemoveUpTo(std::int64_t id, std::string& why);
    std::int64_t Count() const { return _count; }
    std::int64_t Bytes() const { return _bytes; }
    // The memory the connection keeps of the file's pages, in bytes: bounded, however long the queue.
    std::int64_t CacheBytes() const;

    // For a full disk, where the player's progress comes first: the queue goes on in
    // memory, everything it holds with it, and its files are removed to give their
    // space back. False, with the reason, when it has no file or could not move.
    bool MoveToMemory(std::string& why);
    bool InMemory() const { return _file.empty(); }

    // Small facts kept with the queue (the device id).
    std::optional<std::string> Meta(std::string_view key);
    bool SetMeta(std::string_view key, std::string_view value);

private:
    explicit EventQueueStore(Limits limits) : _limits(limits) {}

    bool OpenFile(const std::string& name, int flags, std::string& why);
    bool Prepare(std::string& why);
    // After a failed open: whether the file is damaged rather than unusable for now.
    bool Damaged() const;
    // How many events, of how many bytes, there are up to and including `id` (all: none given).
    bool Totals(std::optional<std::int64_t> id, std::int64_t& events, std::int64_t& bytes);
    // Within the append's transaction: takes the oldest off until the queue is within its limits.
    bool MakeRoom(std::int64_t& madeRoom);
    // Removes the events up to and including `id`, which are `events` of `bytes`.
    bool DeleteUpTo(std::int64_t id, std::int64_t events, std::int64_t bytes);

    const Limits _limits;
    sqlite3* _db = nullptr;
    // The file the queue is in; empty: in memory.
    std::filesystem::path _file;
    bool _malformed = false;
    bool _outOfSpace = false;
    std::int64_t _count = 0;
    std::int64_t _bytes = 0;
};

} // namespace Platform
