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

    // Opens or creates the queue at `file`; an empty path keeps it in memory.
    // A damaged file is moved aside (never deleted) and a fresh queue takes its
    // place; one that cannot be used for now (locked, unreadable, of a later
    // version) is left as it is and the queue is kept in memory. `note` says
    // which. Null only when not even a queue in memory can be made.
    static std::unique_ptr<EventQueueStore> Open(const std::filesystem::path& file, std::string& note);

    ~EventQueueStore();
    EventQueueStore(const EventQueueStore&) = delete;
    EventQueueStore& operator=(const EventQueueStore&) = delete;

    // False, with the reason, when nothing was stored.
    bool Append(const std::vector<std::string>& bodies, std::string& why);
    std::vector<Row> Oldest(std::size_t count);
    // Removes the events up to and including `id`; how many there were, or nullopt with the reason.
    std::optional<std::int64_t> RemoveUpTo(std::int64_t id, std::string& why);
    // Removes the `count` oldest events; how many went, or nullopt with the reason.
    std::optional<std::int64_t> DropOldest(std::int64_t count, std::string& why);
    std::int64_t Count();
    // The memory the connection keeps of the file's pages, in bytes: bounded, however long the queue.
    std::int64_t CacheBytes() const;

    // Small facts kept with the queue (the device id).
    std::optional<std::string> Meta(std::string_view key);
    bool SetMeta(std::string_view key, std::string_view value);

private:
    EventQueueStore() = default;

    bool OpenFile(const std::filesystem::path& file, bool create, std::string& why);
    bool Prepare(std::string& why);
    // After a failed open: whether the file is damaged rather than unusable for now.
    bool Damaged() const;
    std::optional<std::int64_t> Delete(const char* sql, std::int64_t value, std::string& why);

    sqlite3* _db = nullptr;
    bool _malformed = false;
};

} // namespace Platform
