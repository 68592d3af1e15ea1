/*
 * Keeps a queue of event bodies in an SQLite database, with a small key/value table beside it, so
 * that events outlast a run of the game. Open tries the file first and falls back step by step, at
 * the end to a database in memory, explaining in `note` what was lost. Append adds a batch and
 * drops the oldest events beyond the limits in one transaction; a consumer reads with Oldest and
 * then confirms with RemoveUpTo. `_count` and `_bytes` mirror the table's totals, so each change
 * to the events has to update them too.
 */
#include "platform/EventQueueStore.h"

#include "engine/DamagedFile.h"
#include "engine/Sqlite.h"

#include <sqlite3.h>

#include <limits>

namespace Platform {

namespace {

// Stored in the file's user_version. Prepare creates tables only for version 0 and refuses other
// numbers, so raising this without adding a migration makes existing queues unusable.
constexpr int kSchemaVersion = 1;
// Events are stored on the main thread; only a tool looking at the file would hold it, for a moment.
constexpr int kBusyTimeoutMs = 200;
// The write-ahead log is folded into the file every this many pages (of 4 KiB), and then
// cut back to that size, so the log never keeps more room than that.
constexpr int kLogPages = 64;
// 64 pages of 4096 bytes are 262144 bytes, or 256 KiB.
constexpr int kLogBytes = kLogPages * 4096;

using Engine::Sqlite;

} // namespace

std::unique_ptr<EventQueueStore> EventQueueStore::Open(const std::filesystem::path& file, Limits limits, std::string& note)
{
    constexpr int kCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::unique_ptr<EventQueueStore> store(new EventQueueStore(limits));
    std::string why;
    if (file.empty()) {
        if (store->OpenFile(":memory:", kCreate, why) && store->Prepare(why))
            return store;
        note = "no queue in memory (" + why + ")";
        return nullptr;
    }
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is missing counts as existing.
    // An existing file is opened without the create flag, so a fresh database cannot silently take
    // its place.
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, error));
    if (store->OpenFile(file.string(), exists ? SQLITE_OPEN_READWRITE : kCreate, why) && store->Prepare(why)) {
        store->_file = file;
        return store;
    }
    // Both answers depend on the connection's last error, so they must be read before the
    // connection is closed.
    const bool damaged = store->Damaged();
    const bool full = Sqlite::OutOfSpace(store->_db);
    sqlite3_close_v2(store->_db);
    // OpenFile overwrites `_db`, so each failed attempt closes the old handle first. Clearing the
    // pointer also keeps the destructor from closing it a second time.
    store->_db = nullptr;
    // A full disk: the file is read as it is, and OutOfSpace says so, for its room to be given back.
    if (exists && full && store->OpenFile(Sqlite::ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, why) &&
        store->Prepare(why)) {
        store->_file = file;
        store->_outOfSpace = true;
        return store;
    }
    sqlite3_close_v2(store->_db);
    store->_db = nullptr;
    // Only a file SQLite finds is no database, or malformed, is damage; a locked one, a
    // full disk or a queue of a later game are left as they are for a later run.
    if (exists && damaged) {
        const std::optional<std::filesystem::path> aside = Engine::DamagedFile::MoveAside(file, error);
        note = aside ? file.string() + " cannot be read (" + why + "); moved it to " + aside->string() + " and started a fresh queue"
                     : file.string() + " cannot be read (" + why + ") nor moved aside (" + error.message() + ")";
        // The fresh queue is created only after the damaged file has been moved away; if the move
        // failed, the file is left untouched and the queue goes to memory.
        if (aside && store->OpenFile(file.string(), kCreate, why) && store->Prepare(why)) {
            store->_file = file;
            return store;
        }
        sqlite3_close_v2(store->_db);
        store->_db = nullptr;
    }
    // Reasons add up: after a damaged file whose replacement also failed, the note tells of both,
    // joined by a semicolon. `_file` stays empty for the queue in memory.
    note += (note.empty() ? "" : "; ") + std::string("the queue cannot be kept in ") + file.string() + " (" + why +
            "); events are kept in memory only";
    if (store->OpenFile(":memory:", kCreate, why) && store->Prepare(why))
        return store;
    return nullptr;
}

EventQueueStore::~EventQueueStore() { sqlite3_close_v2(_db); }

bool EventQueueStore::OpenFile(const std::string& name, int flags, std::string& why)
{
    // SQLite usually hands back a handle even when opening fails. The error text is read from it,
    // and the caller still has to close it.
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
    if (_malformed)
        return true;
    // The mask reduces an extended code to its primary one: 267, a form of SQLITE_CORRUPT, becomes
    // 11. Without a handle the code is out of memory, which does not count as damage.
    const int code = _db ? sqlite3_errcode(_db) & 0xff : SQLITE_NOMEM;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

bool EventQueueStore::Prepare(std::string& why)
{
    // The check runs before anything is written, so a damaged file is not altered further. A file
    // that is no database fails the query itself, while a malformed one answers with text other
    // than "ok".
    const std::optional<std::string> check = Sqlite::QueryText(_db, "PRAGMA quick_check");
    if (!check) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    if (*check != "ok") {
        why = "integrity check failed";
        // The query succeeded, so SQLite's error code does not show the damage; the flag passes it
        // on to Damaged.
        _malformed = true;
        return false;
    }
    // Every commit is on disk before the upload that may follow it.
    Sqlite::QueryText(_db, "PRAGMA journal_mode=WAL");
    // With a write-ahead log, synchronous=FULL syncs the log at each commit; the NORMAL setting
    // could lose the latest commits in a power cut.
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
        // A new database reports version 0. Another number is refused without counting as damage,
        // so Open leaves that file in place.
        if (*version != "0") {
            why = "unknown schema version " + *version;
            return false;
        }
        // Tables and version are written in one transaction, so an interrupted setup leaves
        // version 0 and is simply repeated. AUTOINCREMENT keeps ids from being reused after rows
        // are deleted; otherwise an emptied table would start again at 1, and a late RemoveUpTo
        // could delete newer events.
        if (!Sqlite::InTransaction(_db,
                                   "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL);"
                                   "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
                                   "PRAGMA user_version=" +
                                       std::to_string(kSchemaVersion) + ";",
                                   why))
            return false;
    }
    if (Totals(std::nullopt, _count, _bytes))
        return true;
    why = Sqlite::ErrorText(_db);
    return false;
}

bool EventQueueStore::Totals(std::optional<std::int64_t> id, std::int64_t& events, std::int64_t& bytes)
{
    // length() counts characters in text but bytes in a blob, so the cast makes the total agree
    // with the size() that Append adds: "é" in UTF-8 counts as 2. total() gives 0.0 for no rows,
    // where sum() would give NULL.
    Sqlite::Statement totals = Sqlite::Prepare(_db, "SELECT count(*), total(length(CAST(body AS BLOB))) FROM events WHERE id <= ?1");
    if (!totals)
        return false;
    // Without an id the largest 64-bit value is bound, which takes in the whole table.
    sqlite3_bind_int64(totals.get(), 1, id.value_or(std::numeric_limits<std::int64_t>::max()));
    if (sqlite3_step(totals.get()) != SQLITE_ROW)
        return false;
    events = sqlite3_column_int64(totals.get(), 0);
    bytes = static_cast<std::int64_t>(sqlite3_column_double(totals.get(), 1));
    return true;
}

bool EventQueueStore::Append(const std::vector<std::string>& bodies, std::string& why, std::int64_t* madeRoom)
{
    // The counters change while rows are inserted and trimmed, so their old values are kept to be
    // restored if the transaction is rolled back.
    const std::int64_t count = _count;
    const std::int64_t bytes = _bytes;
    // IMMEDIATE takes the write lock at the start, so another writer is met here and not halfway
    // through the batch.
    bool ok = Sqlite::Exec(_db, "BEGIN IMMEDIATE");
    Sqlite::Statement insert = Sqlite::Prepare(_db, "INSERT INTO events(body) VALUES(?1)");
    ok = ok && insert != nullptr;
    for (std::size_t i = 0; ok && i < bodies.size(); ++i) {
        sqlite3_reset(insert.get());
        // SQLITE_STATIC makes SQLite read the caller's string without copying it. That holds
        // because `bodies` outlives the statement, which is released before the commit.
        sqlite3_bind_text(insert.get(), 1, bodies[i].data(), static_cast<int>(bodies[i].size()), SQLITE_STATIC);
        ok = sqlite3_step(insert.get()) == SQLITE_DONE;
        ++_count;
        _bytes += static_cast<std::int64_t>(bodies[i].size());
    }
    insert.reset();
    std::int64_t dropped = 0;
    // Trimming belongs to the same transaction, so a queue over its limits is not committed, and
    // old events are not lost unless the new ones are stored. The number dropped is reported only
    // after the commit.
    if (ok && MakeRoom(dropped) && Sqlite::Exec(_db, "COMMIT")) {
        _outOfSpace = false;
        if (madeRoom)
            *madeRoom = dropped;
        return true;
    }
    // The error text and the out-of-space test have to come before the ROLLBACK, which would
    // replace the connection's last error.
    why = Sqlite::ErrorText(_db);
    _outOfSpace = Sqlite::OutOfSpace(_db);
    Sqlite::Exec(_db, "ROLLBACK");
    _count = count;
    _bytes = bytes;
    return false;
}

bool EventQueueStore::MakeRoom(std::int64_t& madeRoom)
{
    // Either value may be negative when its limit is not reached; the loop below then treats that
    // limit as met.
    const std::int64_t excessEvents = _count - _limits.events;
    const std::int64_t excessBytes = _bytes - _limits.bytes;
    if (excessEvents <= 0 && excessBytes <= 0)
        return true;
    Sqlite::Statement oldest = Sqlite::Prepare(_db, "SELECT id, length(CAST(body AS BLOB)) FROM events ORDER BY id");
    if (!oldest)
        return false;
    std::int64_t cut = 0, events = 0, bytes = 0;
    // Rows are taken from the oldest until both excesses are covered. With 3 events and 500 bytes
    // too many and bodies of 100 bytes, it goes on past the third row and stops after 5. The new
    // batch is in the table as well, so an event larger than the byte limit removes everything
    // before it and then itself, and Append still succeeds.
    while ((events < excessEvents || bytes < excessBytes) && sqlite3_step(oldest.get()) == SQLITE_ROW) {
        cut = sqlite3_column_int64(oldest.get(), 0);
        ++events;
        bytes += sqlite3_column_int64(oldest.get(), 1);
    }
    // The SELECT is closed before the rows it was reading are deleted.
    oldest.reset();
    madeRoom = events;
    return DeleteUpTo(cut, events, bytes);
}

std::vector<EventQueueStore::Row> EventQueueStore::Oldest(std::size_t count)
{
    std::vector<Row> rows;
    // Ids grow with each insert, so ordering by id gives the order of arrival. Rows stay in the
    // table until RemoveUpTo is called with the last id handled. An empty result can also mean
    // that the query failed.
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
    std::int64_t events = 0, bytes = 0;
    // The totals are taken before the delete, while the rows can still be measured. The id itself
    // is included, and if nothing matches the result is 0, not an empty optional.
    if (Totals(id, events, bytes) && DeleteUpTo(id, events, bytes))
        return events;
    why = Sqlite::ErrorText(_db);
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
    // The counters change only once the delete has succeeded. `events` and `bytes` must describe
    // exactly the rows up to `id`, or the counters drift away from the table.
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
    // -1 copies all pages in one step. The source is only read, so this also works on a queue
    // opened read-only because the disk is full. The whole database is copied, so the meta table
    // comes along and the counters remain right.
    copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
    if (!copied) {
        // The backup reports its errors on the destination connection. The old database is still
        // open and untouched here, so a failed move leaves the queue as it was.
        why = Sqlite::ErrorText(memory);
        sqlite3_close_v2(memory);
        return false;
    }
    // The file is closed and deleted only after the copy is complete. From here on the events live
    // in memory and end with the process.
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
    // A key that was never set and a query that failed both come back as an empty optional.
    if (sqlite3_step(select.get()) != SQLITE_ROW)
        return std::nullopt;
    return Sqlite::ColumnText(select.get(), 0);
}

bool EventQueueStore::SetMeta(std::string_view key, std::string_view value)
{
    // The key is the primary key, so REPLACE overwrites an earlier value instead of failing on the
    // duplicate.
    Sqlite::Statement upsert = Sqlite::Prepare(_db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2)");
    if (!upsert)
        return false;
    sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert.get(), 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return sqlite3_step(upsert.get()) == SQLITE_DONE;
}

} // namespace Platform
