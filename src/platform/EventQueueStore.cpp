#include "platform/EventQueueStore.h"

#include "engine/DamagedFile.h"
#include "engine/Sqlite.h"

#include <sqlite3.h>

namespace Platform {

namespace {

constexpr int kSchemaVersion = 1;
// Events are stored on the main thread; only a tool looking at the file would hold it, for a moment.
constexpr int kBusyTimeoutMs = 200;

using Engine::Sqlite;

} // namespace

std::unique_ptr<EventQueueStore> EventQueueStore::Open(const std::filesystem::path& file, std::string& note)
{
    std::unique_ptr<EventQueueStore> store(new EventQueueStore());
    std::string why;
    if (file.empty()) {
        if (store->OpenFile(":memory:", true, why) && store->Prepare(why))
            return store;
        note = "no queue in memory (" + why + ")";
        return nullptr;
    }
    std::error_code error;
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, error));
    if (store->OpenFile(file, !exists, why) && store->Prepare(why))
        return store;
    const bool damaged = store->Damaged();
    sqlite3_close_v2(store->_db);
    store->_db = nullptr;
    // Only a file SQLite finds is no database, or malformed, is damage; a locked one, a
    // full disk or a queue of a later game are left as they are for a later run.
    if (exists && damaged) {
        const std::optional<std::filesystem::path> aside = Engine::DamagedFile::MoveAside(file, error);
        note = aside ? file.string() + " cannot be read (" + why + "); moved it to " + aside->string() + " and started a fresh queue"
                     : file.string() + " cannot be read (" + why + ") nor moved aside (" + error.message() + ")";
        if (aside && store->OpenFile(file, true, why) && store->Prepare(why))
            return store;
        sqlite3_close_v2(store->_db);
        store->_db = nullptr;
    }
    note += (note.empty() ? "" : "; ") + std::string("the queue cannot be kept in ") + file.string() + " (" + why +
            "); events are kept in memory only";
    if (store->OpenFile(":memory:", true, why) && store->Prepare(why))
        return store;
    return nullptr;
}

EventQueueStore::~EventQueueStore() { sqlite3_close_v2(_db); }

bool EventQueueStore::OpenFile(const std::filesystem::path& file, bool create, std::string& why)
{
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.string().c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    return true;
}

bool EventQueueStore::Damaged() const
{
    if (_malformed)
        return true;
    const int code = _db ? sqlite3_errcode(_db) & 0xff : SQLITE_NOMEM;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

bool EventQueueStore::Prepare(std::string& why)
{
    const std::optional<std::string> check = Sqlite::QueryText(_db, "PRAGMA quick_check");
    if (!check) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    if (*check != "ok") {
        why = "integrity check failed";
        _malformed = true;
        return false;
    }
    // Every commit is on disk before the upload that may follow it.
    Sqlite::QueryText(_db, "PRAGMA journal_mode=WAL");
    if (!Sqlite::Exec(_db, "PRAGMA synchronous=FULL")) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    const std::optional<std::string> version = Sqlite::QueryText(_db, "PRAGMA user_version");
    if (!version) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    if (*version == std::to_string(kSchemaVersion))
        return true;
    if (*version != "0") {
        why = "unknown schema version " + *version;
        return false;
    }
    return Sqlite::InTransaction(_db,
                                 "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL);"
                                 "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
                                 "PRAGMA user_version=" +
                                     std::to_string(kSchemaVersion) + ";",
                                 why);
}

bool EventQueueStore::Append(const std::vector<std::string>& bodies, std::string& why)
{
    if (!Sqlite::Exec(_db, "BEGIN IMMEDIATE")) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    Sqlite::Statement insert = Sqlite::Prepare(_db, "INSERT INTO events(body) VALUES(?1)");
    bool ok = insert != nullptr;
    for (std::size_t i = 0; ok && i < bodies.size(); ++i) {
        sqlite3_reset(insert.get());
        sqlite3_bind_text(insert.get(), 1, bodies[i].data(), static_cast<int>(bodies[i].size()), SQLITE_STATIC);
        ok = sqlite3_step(insert.get()) == SQLITE_DONE;
    }
    insert.reset();
    if (ok && Sqlite::Exec(_db, "COMMIT"))
        return true;
    why = Sqlite::ErrorText(_db);
    Sqlite::Exec(_db, "ROLLBACK");
    return false;
}

std::vector<EventQueueStore::Row> EventQueueStore::Oldest(std::size_t count)
{
    std::vector<Row> rows;
    Sqlite::Statement select = Sqlite::Prepare(_db, "SELECT id, body FROM events ORDER BY id LIMIT ?1");
    if (!select)
        return rows;
    sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(count));
    while (sqlite3_step(select.get()) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int64(select.get(), 0), Sqlite::ColumnText(select.get(), 1)});
    return rows;
}

std::optional<std::int64_t> EventQueueStore::RemoveUpTo(std::int64_t id, std::string& why)
{
    return Delete("DELETE FROM events WHERE id <= ?1", id, why);
}

std::optional<std::int64_t> EventQueueStore::DropOldest(std::int64_t count, std::string& why)
{
    return Delete("DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)", count, why);
}

std::optional<std::int64_t> EventQueueStore::Delete(const char* sql, std::int64_t value, std::string& why)
{
    Sqlite::Statement remove = Sqlite::Prepare(_db, sql);
    if (remove) {
        sqlite3_bind_int64(remove.get(), 1, value);
        if (sqlite3_step(remove.get()) == SQLITE_DONE)
            return sqlite3_changes64(_db);
    }
    why = Sqlite::ErrorText(_db);
    return std::nullopt;
}

std::int64_t EventQueueStore::Count()
{
    const std::optional<std::string> count = Sqlite::QueryText(_db, "SELECT count(*) FROM events");
    return count ? std::stoll(*count) : 0;
}

std::optional<std::string> EventQueueStore::Meta(std::string_view key)
{
    Sqlite::Statement select = Sqlite::Prepare(_db, "SELECT value FROM meta WHERE key = ?1");
    if (!select)
        return std::nullopt;
    sqlite3_bind_text(select.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(select.get()) != SQLITE_ROW)
        return std::nullopt;
    return Sqlite::ColumnText(select.get(), 0);
}

bool EventQueueStore::SetMeta(std::string_view key, std::string_view value)
{
    Sqlite::Statement upsert = Sqlite::Prepare(_db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2)");
    if (!upsert)
        return false;
    sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert.get(), 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return sqlite3_step(upsert.get()) == SQLITE_DONE;
}

} // namespace Platform
