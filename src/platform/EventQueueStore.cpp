#include "platform/EventQueueStore.h"

#include "engine/DamagedFile.h"
#include "engine/Sqlite.h"

#include <sqlite3.h>

#include <charconv>
#include <limits>

namespace Platform {

namespace {

constexpr int kSchemaVersion = 1;
// Events are stored on the main thread; only a tool looking at the file would hold it, for a moment.
constexpr int kBusyTimeoutMs = 200;
// The write-ahead log is folded into the file every this many pages (of 4 KiB), and then
// cut back to that size, so the log never keeps more room than that.
constexpr int kLogPages = 64;
constexpr int kLogBytes = kLogPages * 4096;
constexpr int kCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
// The queue's totals, kept in its facts.
constexpr std::string_view kEventsKey = "queued_events";
constexpr std::string_view kBytesKey = "queued_bytes";

std::optional<std::int64_t> Whole(const std::optional<std::string>& text)
{
    std::int64_t value = -1;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), value).ptr != text->data() + text->size() || value < 0)
        return std::nullopt;
    return value;
}

using Engine::Sqlite;

} // namespace

std::unique_ptr<EventQueueStore> EventQueueStore::Open(const std::filesystem::path& file, Limits limits, std::string& note)
{
    std::unique_ptr<EventQueueStore> store(new EventQueueStore(limits));
    std::string why;
    if (file.empty()) {
        if (store->OpenFile(":memory:", kCreate, why) && store->Prepare(why))
            return store;
        note = "no queue in memory (" + why + ")";
        return nullptr;
    }
    std::error_code error;
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, error));
    if (store->OpenFile(file.string(), exists ? SQLITE_OPEN_READWRITE : kCreate, why) && store->Prepare(why)) {
        store->_file = file;
        return store;
    }
    const bool damaged = store->Damaged();
    const bool full = Sqlite::OutOfSpace(store->_db);
    sqlite3_close_v2(store->_db);
    store->_db = nullptr;
    // A full disk: the file is read as it is, and OutOfSpace says so, for its room to be given back.
    if (exists && full && store->OpenFile(Sqlite::ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, why) &&
        store->Prepare(why)) {
        store->_file = file;
        store->_outOfSpace = true;
        return store;
    }
    // Only a file SQLite finds is no database, or malformed, is damage; a locked one, a
    // full disk or a queue of a later game are left as they are for a later run.
    const bool made = exists && damaged ? store->ReplaceDamaged(file, why, note) : store->OpenInMemory(file, why, note);
    return made ? std::move(store) : nullptr;
}

bool EventQueueStore::ReplaceDamaged(std::filesystem::path file, std::string why, std::string& note)
{
    sqlite3_close_v2(_db);
    _db = nullptr;
    _file.clear();
    _count = 0;
    _bytes = 0;
    std::error_code error;
    const std::optional<std::filesystem::path> aside = Engine::DamagedFile::MoveAside(file, error);
    note = aside ? file.string() + " cannot be read (" + why + "); moved it to " + aside->string() + " and started a fresh queue"
                 : file.string() + " cannot be read (" + why + ") nor moved aside (" + error.message() + ")";
    if (aside && OpenFile(file.string(), kCreate, why) && Prepare(why)) {
        _file = file;
        return true;
    }
    return OpenInMemory(file, why, note);
}

bool EventQueueStore::OpenInMemory(const std::filesystem::path& file, std::string why, std::string& note)
{
    sqlite3_close_v2(_db);
    _db = nullptr;
    _file.clear();
    note += (note.empty() ? "" : "; ") + std::string("the queue cannot be kept in ") + file.string() + " (" + why +
            "); events are kept in memory only";
    return OpenFile(":memory:", kCreate, why) && Prepare(why);
}

EventQueueStore::~EventQueueStore() { sqlite3_close_v2(_db); }

bool EventQueueStore::OpenFile(const std::string& name, int flags, std::string& why)
{
    if (sqlite3_open_v2(name.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    Sqlite::BoundCache(_db);
    return true;
}

bool EventQueueStore::Damaged() const
{
    const int code = _db ? sqlite3_errcode(_db) & 0xff : SQLITE_NOMEM;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

bool EventQueueStore::Prepare(std::string& why)
{
    // No integrity check of the whole file here: it would read every event at every start.
    // Damage shows when the events it touches are read or added, and is met then.
    // Every commit is on disk before the upload that may follow it.
    if (!Sqlite::QueryText(_db, "PRAGMA journal_mode=WAL")) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    const std::string logLimits = "PRAGMA wal_autocheckpoint=" + std::to_string(kLogPages) +
                                  "; PRAGMA journal_size_limit=" + std::to_string(kLogBytes) + "; PRAGMA synchronous=FULL";
    if (!Sqlite::Exec(_db, logLimits.c_str())) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    const std::optional<std::string> version = Sqlite::QueryText(_db, "PRAGMA user_version");
    if (!version) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    if (*version != std::to_string(kSchemaVersion)) {
        if (*version != "0") {
            why = "unknown schema version " + *version;
            return false;
        }
        if (!Sqlite::InTransaction(_db,
                                   "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL);"
                                   "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
                                   "PRAGMA user_version=" +
                                       std::to_string(kSchemaVersion) + ";",
                                   why))
            return false;
    }
    if (ReadTotals())
        return true;
    why = Sqlite::ErrorText(_db);
    return false;
}

bool EventQueueStore::ReadTotals()
{
    const std::optional<std::int64_t> events = Whole(Meta(kEventsKey));
    const std::optional<std::int64_t> bytes = Whole(Meta(kBytesKey));
    if (events && bytes) {
        _count = *events;
        _bytes = *bytes;
        return true;
    }
    // A queue that does not keep them yet is counted once, and keeps them from now on.
    if (!Totals(std::nullopt, _count, _bytes))
        return false;
    if (sqlite3_db_readonly(_db, "main") == 1)
        return true;
    const bool stored = Sqlite::Exec(_db, "BEGIN IMMEDIATE") && StoreTotals() && Sqlite::Exec(_db, "COMMIT");
    if (!stored)
        Sqlite::Exec(_db, "ROLLBACK");
    return stored;
}

bool EventQueueStore::StoreTotals()
{
    Sqlite::Statement upsert = Sqlite::Prepare(_db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2), (?3, ?4)");
    if (!upsert)
        return false;
    const std::string events = std::to_string(_count), bytes = std::to_string(_bytes);
    sqlite3_bind_text(upsert.get(), 1, kEventsKey.data(), static_cast<int>(kEventsKey.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert.get(), 2, events.data(), static_cast<int>(events.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert.get(), 3, kBytesKey.data(), static_cast<int>(kBytesKey.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert.get(), 4, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    return sqlite3_step(upsert.get()) == SQLITE_DONE;
}

bool EventQueueStore::Totals(std::optional<std::int64_t> id, std::int64_t& events, std::int64_t& bytes)
{
    Sqlite::Statement totals = Sqlite::Prepare(_db, "SELECT count(*), total(length(CAST(body AS BLOB))) FROM events WHERE id <= ?1");
    if (!totals)
        return false;
    sqlite3_bind_int64(totals.get(), 1, id.value_or(std::numeric_limits<std::int64_t>::max()));
    if (sqlite3_step(totals.get()) != SQLITE_ROW)
        return false;
    events = sqlite3_column_int64(totals.get(), 0);
    bytes = static_cast<std::int64_t>(sqlite3_column_double(totals.get(), 1));
    return true;
}

bool EventQueueStore::Append(const std::vector<std::string>& bodies, std::string& why, std::int64_t* madeRoom)
{
    bool damaged = false;
    if (AppendOnce(bodies, why, madeRoom, damaged))
        return true;
    if (!damaged)
        return false;
    // Once more, into the queue that took the damaged file's place.
    ReplaceDamaged(_file, why, _note);
    return AppendOnce(bodies, why, madeRoom, damaged);
}

bool EventQueueStore::AppendOnce(const std::vector<std::string>& bodies, std::string& why, std::int64_t* madeRoom, bool& damaged)
{
    const std::int64_t count = _count;
    const std::int64_t bytes = _bytes;
    bool ok = Sqlite::Exec(_db, "BEGIN IMMEDIATE");
    Sqlite::Statement insert = Sqlite::Prepare(_db, "INSERT INTO events(body) VALUES(?1)");
    ok = ok && insert != nullptr;
    for (std::size_t i = 0; ok && i < bodies.size(); ++i) {
        sqlite3_reset(insert.get());
        sqlite3_bind_text(insert.get(), 1, bodies[i].data(), static_cast<int>(bodies[i].size()), SQLITE_STATIC);
        ok = sqlite3_step(insert.get()) == SQLITE_DONE;
        ++_count;
        _bytes += static_cast<std::int64_t>(bodies[i].size());
    }
    insert.reset();
    std::int64_t dropped = 0;
    if (ok && MakeRoom(dropped) && StoreTotals() && Sqlite::Exec(_db, "COMMIT")) {
        _outOfSpace = false;
        if (madeRoom)
            *madeRoom = dropped;
        return true;
    }
    why = Sqlite::ErrorText(_db);
    _outOfSpace = Sqlite::OutOfSpace(_db);
    damaged = Damaged() && !InMemory();
    Sqlite::Exec(_db, "ROLLBACK");
    _count = count;
    _bytes = bytes;
    return false;
}

bool EventQueueStore::MakeRoom(std::int64_t& madeRoom)
{
    const std::int64_t excessEvents = _count - _limits.events;
    const std::int64_t excessBytes = _bytes - _limits.bytes;
    if (excessEvents <= 0 && excessBytes <= 0)
        return true;
    Sqlite::Statement oldest = Sqlite::Prepare(_db, "SELECT id, length(CAST(body AS BLOB)) FROM events ORDER BY id");
    if (!oldest)
        return false;
    std::int64_t cut = 0, events = 0, bytes = 0;
    while ((events < excessEvents || bytes < excessBytes) && sqlite3_step(oldest.get()) == SQLITE_ROW) {
        cut = sqlite3_column_int64(oldest.get(), 0);
        ++events;
        bytes += sqlite3_column_int64(oldest.get(), 1);
    }
    oldest.reset();
    madeRoom = events;
    return DeleteUpTo(cut, events, bytes);
}

std::vector<EventQueueStore::Row> EventQueueStore::Oldest(std::size_t count)
{
    std::vector<Row> rows;
    Sqlite::Statement select = Sqlite::Prepare(_db, "SELECT id, body FROM events ORDER BY id LIMIT ?1");
    int step = SQLITE_ERROR;
    if (select) {
        sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(count));
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(select.get(), 0), Sqlite::ColumnText(select.get(), 1)});
    }
    if (step == SQLITE_DONE)
        return rows;
    const std::string why = Sqlite::ErrorText(_db);
    const bool damaged = Damaged() && !InMemory();
    select.reset();
    if (damaged)
        ReplaceDamaged(_file, why, _note);
    return {};
}

std::optional<std::int64_t> EventQueueStore::RemoveUpTo(std::int64_t id, std::string& why)
{
    const std::int64_t count = _count;
    const std::int64_t bytes = _bytes;
    std::int64_t events = 0, removed = 0;
    if (Sqlite::Exec(_db, "BEGIN IMMEDIATE") && Totals(id, events, removed) && DeleteUpTo(id, events, removed) && StoreTotals() &&
        Sqlite::Exec(_db, "COMMIT"))
        return events;
    why = Sqlite::ErrorText(_db);
    const bool damaged = Damaged() && !InMemory();
    Sqlite::Exec(_db, "ROLLBACK");
    _count = count;
    _bytes = bytes;
    if (damaged)
        ReplaceDamaged(_file, why, _note);
    return std::nullopt;
}

bool EventQueueStore::DeleteUpTo(std::int64_t id, std::int64_t events, std::int64_t bytes)
{
    Sqlite::Statement remove = Sqlite::Prepare(_db, "DELETE FROM events WHERE id <= ?1");
    if (!remove)
        return false;
    sqlite3_bind_int64(remove.get(), 1, id);
    if (sqlite3_step(remove.get()) != SQLITE_DONE)
        return false;
    _count -= events;
    _bytes -= bytes;
    return true;
}

bool EventQueueStore::MoveToMemory(std::string& why)
{
    if (InMemory()) {
        why = "it is in memory already";
        return false;
    }
    sqlite3* memory = nullptr;
    bool copied = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    sqlite3_backup* backup = copied ? sqlite3_backup_init(memory, "main", _db, "main") : nullptr;
    copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
    if (!copied) {
        why = Sqlite::ErrorText(memory);
        sqlite3_close_v2(memory);
        return false;
    }
    sqlite3_close_v2(_db);
    _db = memory;
    _outOfSpace = false;
    // SQLite's side files hold room too.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code error;
        std::filesystem::remove(_file.string() + suffix, error);
    }
    _file.clear();
    return true;
}

std::int64_t EventQueueStore::CacheBytes() const { return Sqlite::CacheBytes(_db); }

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
