/*
 * Keeps preferences in memory and saves them to an SQLite file. Getters and setters work on
 * `_values`; setters also note the key in `_pending`, unless it is in `_held`, and Save writes the
 * noted keys in one transaction. `_stored` mirrors what the file is known to hold, so that
 * Reconnect can tell which rows changed without this run seeing it. A null `_db` means there is no
 * writable connection, and the next Save with changes goes through Reconnect before it commits.
 * With an empty `_file` nothing is written to disk.
 */
#include "engine/PreferenceStore.h"

#include "engine/DamagedFile.h"
#include "engine/Logger.h"
#include "engine/Sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Engine {

namespace {

// CreateSchema writes this to user_version and Read compares it. Raising it without a migration
// would make Read report existing files as Damaged, and Connect would move them aside.
constexpr int kSchemaVersion = 1;
// Only another copy of the game would hold the file; don't stall a frame long for it.
constexpr int kBusyTimeoutMs = 200;

} // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file)
{
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->_file = file;
    std::string why;
    switch (store->Connect(store->_values, why)) {
    case LoadResult::Loaded:
        store->_stored = store->_values;
        break;
    case LoadResult::ReadOnly:
        store->_stored = store->_values;
        // The trouble is logged here, so Save does not report it again; its first success then
        // logs that saving works again.
        store->_failing = true;
        Logger::Error("Preferences: " + file.string() + " can be read but cannot be written (" + why +
                      "); playing on from what it holds, in memory, and saving once it can be written");
        break;
    default:
        store->_failing = true;
        Logger::Error("Preferences: cannot open " + file.string() + " (" + why +
                      "); progress cannot be saved for now: the file is left as it is and opened again at the next save");
        break;
    }
    return store;
}

// Leaves `_db` open only when it returns Loaded; the other ways out close it, which is how Write
// knows to reconnect. Busy and Damaged do not reach the caller: they become Unavailable, or Loaded
// once a damaged file has been moved aside and a fresh one created.
PreferenceStore::LoadResult PreferenceStore::Connect(Values& into, std::string& why)
{
    std::error_code error;
    // Looks at the link itself, not its target, so a dangling link counts as present and goes to
    // Load, whose opens do not create a file.
    if (std::filesystem::exists(std::filesystem::symlink_status(_file, error))) {
        const LoadResult result = Load(into, why);
        if (result == LoadResult::Loaded)
            return result;
        Close();
        if (result == LoadResult::ReadOnly)
            return result;
        into.clear();
        if (result != LoadResult::Damaged || !MoveAside(why))
            return LoadResult::Unavailable;
    }
    if (!CreateFresh(why)) {
        Close();
        return LoadResult::Unavailable;
    }
    return LoadResult::Loaded;
}

// Opens the file again during a save and merges what it holds now with this run's changes,
// comparing three states for each key: the file now, the file as last known (`_stored`), and the
// unsaved changes. On failure the values and pending changes stay as they were.
bool PreferenceStore::Reconnect(std::string& why)
{
    Values stored;
    if (Connect(stored, why) != LoadResult::Loaded)
        return false;
    // A value the file holds now that this run never saw (none when it could read nothing)
    // wins over this run's changes to it, which were made blind.
    std::set<std::string, std::less<>> keys;
    for (const auto* values : {&stored, &_stored})
        for (const auto& entry : *values)
            keys.insert(entry.first);
    std::string kept;
    for (const std::string& key : keys) {
        // A row is unchanged when it is absent from both maps, or present in both with equal
        // values. Suppose the file could not be read at first, the game set coins to 0, and the
        // file turns out to hold 5: `_stored` has no coins, so the row counts as changed, coins
        // moves from `_pending` to `_held`, and `_values` takes the 5.
        const auto now = stored.find(key);
        const auto seen = _stored.find(key);
        if ((now == stored.end()) == (seen == _stored.end()) && (now == stored.end() || now->second == seen->second))
            continue;
        // A pending delete-all touches every key, so under it each changed row counts as a
        // conflict.
        if (_clearPending || _pending.count(key) > 0) {
            _held.insert(key);
            _pending.erase(key);
            kept += (kept.empty() ? "" : ", ") + key;
        }
        if (now == stored.end())
            _values.erase(key);
        else
            _values.insert_or_assign(key, now->second);
    }
    // For example, the file was known to hold a=1 and b=2, DeleteAll is pending, and b is now 3. b
    // is held, a is queued for its own delete, and dropping `_clearPending` keeps Commit from
    // wiping b. A key that is in `_values` and not held was set after the DeleteAll, so it is
    // already pending.
    if (_clearPending && !_held.empty()) {
        // The delete-all must leave the kept values in the file: it removes the others one by one.
        for (const auto& entry : stored)
            if (!_held.count(entry.first) && !_values.count(entry.first))
                _pending.insert(entry.first);
        _clearPending = false;
    }
    // Replaced only now, because the comparison above needs the old contents.
    _stored = std::move(stored);
    if (!kept.empty())
        Logger::Error("Preferences: " + _file.string() + " opens again; its stored " + kept +
                      " is kept, and this run's changes to it are not saved");
    return true;
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory()
{
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

// Closes without saving, so changes still pending are lost unless Save ran before.
PreferenceStore::~PreferenceStore() { Close(); }

// Can be called with no connection, since sqlite3_close_v2 ignores null. Clearing `_db` matters as
// much as closing: Write takes null as the sign to reconnect.
void PreferenceStore::Close()
{
    sqlite3_close_v2(_db);
    _db = nullptr;
}

// Tries a normal read-write open, then a read-only one that treats the file as immutable. Busy
// does not get the second try, because another process may be writing and an immutable open takes
// no locks. `why` keeps the reason of the first try, the one that prevents saving.
PreferenceStore::LoadResult PreferenceStore::Load(Values& into, std::string& why)
{
    const LoadResult result = Read(_file.string(), SQLITE_OPEN_READWRITE, into, why);
    if (result != LoadResult::Unavailable)
        return result;
    // Where SQLite cannot set up the write-ahead log's shared memory (a read-only folder or
    // mount, a full disk) the file can still be read as it is, since nothing writes to it.
    Close();
    into.clear();
    std::string unused;
    if (Read(Sqlite::ImmutableUri(_file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, into, unused) == LoadResult::ReadOnly)
        return LoadResult::ReadOnly;
    // Damage is only judged through a connection that can also repair it.
    into.clear();
    return LoadResult::Unavailable;
}

// Opens `name` into `_db` and reads all rows into `into`. After a failure `into` may hold some of
// the rows and `_db` may still be open; Load and Connect clear and close them.
PreferenceStore::LoadResult PreferenceStore::Read(const std::string& name, int flags, Values& into, std::string& why)
{
    // Only what SQLite finds is not a database, or malformed, is damage; another copy's lock
    // means nothing could be read safely; anything else (full disk, I/O error, permissions) may pass.
    const auto failed = [this, &why] {
        Fail(why);
        // The low byte is the primary code: SQLITE_BUSY_RECOVERY, 261, gives 5, which is
        // SQLITE_BUSY. SQLite leaves the handle null only when it could not allocate one.
        const int code = _db ? sqlite3_errcode(_db) & 0xff : SQLITE_NOMEM;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
            return LoadResult::Damaged;
        return code == SQLITE_BUSY || code == SQLITE_LOCKED ? LoadResult::Busy : LoadResult::Unavailable;
    };
    // Read in full; whether it can be written too.
    const auto writable = [this, &why](bool configured) {
        if (configured && sqlite3_db_readonly(_db, "main") == 0)
            return LoadResult::Loaded;
        if (configured)
            why = "it is read-only";
        return LoadResult::ReadOnly;
    };
    if (sqlite3_open_v2(name.c_str(), &_db, flags, nullptr) != SQLITE_OK)
        return failed();
    // Set before the first query, since that is where SQLite first takes a lock on the file.
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    Sqlite::BoundCache(_db);

    // Reads every page, so damage shows now rather than at the first save.
    const std::optional<std::string> check = Sqlite::QueryText(_db, "PRAGMA quick_check");
    if (!check)
        return failed();
    if (*check != "ok") {
        // Its report spans lines; the log wants one.
        why = "integrity check: " + *check;
        std::replace(why.begin(), why.end(), '\n', ' ');
        return LoadResult::Damaged;
    }

    const std::optional<std::string> version = Sqlite::QueryText(_db, "PRAGMA user_version");
    const std::optional<std::string> objects = Sqlite::QueryText(_db, "SELECT count(*) FROM sqlite_master");
    if (!version || !objects)
        return failed();
    // An empty file: the first run was stopped before its schema was committed.
    if (*version == "0" && *objects == "0")
        return Configure(why) && CreateSchema(why) ? LoadResult::Loaded : failed();
    // Not a store of ours (or of a newer game): it cannot be read, now or later.
    if (*version != std::to_string(kSchemaVersion)) {
        // A file of version 0 that already has tables ends up here as well.
        why = "unknown schema version " + *version;
        return LoadResult::Damaged;
    }

    Sqlite::Statement rows = Sqlite::Prepare(_db, "SELECT key, value FROM prefs");
    if (!rows) {
        // Called first because it fills `why`. It would class SQLITE_ERROR as Unavailable, so the
        // next line turns that one code into Damaged.
        const LoadResult result = failed();
        return sqlite3_errcode(_db) == SQLITE_ERROR ? LoadResult::Damaged : result; // no such table
    }
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = Sqlite::ColumnText(rows.get(), 0);
        switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_TEXT:
        case SQLITE_BLOB: // bytes kept as a text, so a reader can set them aside rather than lose them
            into[std::move(key)] = Sqlite::ColumnText(rows.get(), 1);
            break;
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
            // SQLite integers have 64 bits. 3000000000 is above the int maximum of 2147483647 and
            // would turn into -1294967296 if narrowed, so the row is skipped. It stays in the file
            // until its key is set or deleted, or everything is.
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                Logger::Error("Preferences: value of \"" + key + "\" is out of range; ignored");
                break;
            }
            into[std::move(key)] = static_cast<int>(value);
            break;
        }
        case SQLITE_FLOAT:
            into[std::move(key)] = static_cast<float>(sqlite3_column_double(rows.get(), 1));
            break;
        default:
            Logger::Error("Preferences: value of \"" + key + "\" is not a text or a number; ignored");
            break;
        }
    }
    if (step != SQLITE_DONE)
        return failed();
    // The immutable connection skips Configure, which needs to write, and so comes back as
    // ReadOnly with `why` untouched.
    return writable((flags & SQLITE_OPEN_READWRITE) != 0 && Configure(why));
}

bool PreferenceStore::CreateFresh(std::string& why)
{
    // This error is not looked at: if the folder is still missing, the open below fails and gives
    // the reason.
    std::error_code error;
    if (_file.has_parent_path())
        std::filesystem::create_directories(_file.parent_path(), error);
    if (sqlite3_open_v2(_file.string().c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return Fail(why);
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    Sqlite::BoundCache(_db);
    return Configure(why) && CreateSchema(why);
}

bool PreferenceStore::Configure(std::string& why)
{
    // WAL with full syncs: every commit is on disk before Save() returns.
    const std::optional<std::string> mode = Sqlite::QueryText(_db, "PRAGMA journal_mode=WAL");
    if (!mode)
        return Fail(why);
    if (*mode != "wal")
        Logger::Warning("Preferences: write-ahead log unavailable, using journal mode " + *mode);
    // Unlike WAL mode, this setting is not kept in the file, so each new connection needs it.
    return Sqlite::Exec(_db, "PRAGMA synchronous=FULL") || Fail(why);
}

bool PreferenceStore::CreateSchema(std::string& why)
{
    // The table and the version commit together, so an interrupted run leaves version 0 and no
    // objects, the state Read completes. `value` has no declared type, so SQLite keeps each value
    // in the type it was bound with, and Read relies on that to tell texts, ints and floats apart.
    return Sqlite::InTransaction(_db,
                                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                                 "PRAGMA user_version=" +
                                     std::to_string(kSchemaVersion) + ";",
                                 why);
}

bool PreferenceStore::MoveAside(std::string& why)
{
    std::error_code error;
    const std::optional<std::filesystem::path> aside = DamagedFile::MoveAside(_file, error);
    if (!aside) {
        why += "; it cannot be moved aside either: " + error.message();
        return false;
    }
    Logger::Error("Preferences: " + _file.string() + " cannot be read (" + why + "); moved it to " +
                  aside->string() + " and started a fresh store");
    return true;
}

// Null when the key is missing and also when it holds another type. There is no conversion: after
// SetInt, GetFloat on the same key returns its fallback.
template <typename T>
const T* PreferenceStore::Find(std::string_view key) const
{
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : std::get_if<T>(&found->second);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const
{
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const
{
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const
{
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

// Answers from `_stored`, so it gives the text last loaded or saved and ignores changes not yet
// saved. An in-memory store has none.
std::optional<std::string> PreferenceStore::StoredString(std::string_view key) const
{
    const auto found = _stored.find(key);
    const std::string* text = found == _stored.end() ? nullptr : std::get_if<std::string>(&found->second);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

bool PreferenceStore::HoldsString(std::string_view key) const { return Find<std::string>(key) != nullptr; }

std::string PreferenceStore::ValueText(std::string_view key) const
{
    const auto found = _values.find(key);
    if (found == _values.end())
        return {};
    if (const auto* text = std::get_if<std::string>(&found->second))
        return *text;
    if (const int* number = std::get_if<int>(&found->second))
        return std::to_string(*number);
    char digits[32];
    // Nine significant digits are enough to get the same float back: 0.1f prints as 0.100000001.
    std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(std::get<float>(found->second)));
    return digits;
}

// `_pending` records the key, not the value, so several sets between two saves write one row with
// the last value. A held key changes in memory only.
void PreferenceStore::Set(std::string_view key, Value value)
{
    const auto found = _values.find(key);
    if (found != _values.end())
        found->second = std::move(value);
    else
        _values.emplace(std::string(key), std::move(value));
    if (!_held.count(key))
        _pending.emplace(key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value)
{
    // SQLite stores NaN as NULL, which would fail every later save.
    if (std::isnan(value)) {
        Logger::Error("Preferences: NaN refused for \"" + std::string(key) + "\"");
        return;
    }
    Set(key, value);
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void PreferenceStore::DeleteKey(std::string_view key)
{
    const auto found = _values.find(key);
    if (found != _values.end())
        _values.erase(found);
    // Marked even when unknown here, so a row ignored at load is removed too.
    if (!_held.count(key))
        _pending.emplace(key);
}

// The delete-all covers earlier pending keys, so they can go. Keys set afterwards become pending
// again and are written after the wipe. Clearing `_held` lets those keys be saved again.
void PreferenceStore::DeleteAll()
{
    _values.clear();
    _pending.clear();
    _held.clear();
    _clearPending = true;
}

// With nothing changed it returns true without touching the file, even while the file cannot be
// opened. On failure the pending changes stay for the next call.
bool PreferenceStore::Save()
{
    if (_pending.empty() && !_clearPending)
        return true;
    if (!_file.empty()) {
        std::string why;
        bool written = Write(why);
        // Only a lack of space is worth a second try, and only once `_makeRoom` reports success;
        // there is no third.
        if (!written && _outOfSpace && _makeRoom && _makeRoom())
            written = Write(why);
        if (!written) {
            // A fault that persists is told when it starts and when it ends, not at every save.
            if (!_failing)
                Logger::Error("Preferences: saving " + _file.string() + " failed (" + why +
                              "); changes kept for the next save, tried at every save until one works");
            _failing = true;
            return false;
        }
        if (_failing)
            Logger::Info("Preferences: " + _file.string() + " is saved again");
        _failing = false;
    }
    // Brings `_stored` in line with the commit, wipe first and then the pending keys, the order
    // Commit uses. With a=1 and b=2 saved, DeleteAll and then a=3 leaves only a=3. This must come
    // before `_pending` and `_clearPending` are reset.
    if (_clearPending || _file.empty())
        _stored.clear();
    for (const std::string& key : _file.empty() ? std::set<std::string, std::less<>>() : _pending) {
        const auto found = _values.find(key);
        if (found == _values.end())
            _stored.erase(key);
        else
            _stored.insert_or_assign(key, found->second);
    }
    _pending.clear();
    _clearPending = false;
    return true;
}

bool PreferenceStore::Write(std::string& why)
{
    // Reset for each try, because Fail only ever sets the flag and Save reads it afterwards.
    _outOfSpace = false;
    return (_db || Reconnect(why)) && Commit(why);
}

bool PreferenceStore::Commit(std::string& why)
{
    // Takes the write lock at once, so a lock held by another process shows here, after the busy
    // timeout, before anything has been changed.
    if (!Sqlite::Exec(_db, "BEGIN IMMEDIATE"))
        return Fail(why);
    bool ok = (!_clearPending || Sqlite::Exec(_db, "DELETE FROM prefs")) && WritePending();
    ok = ok && Sqlite::Exec(_db, "COMMIT");
    if (ok)
        return true;
    // Reads the error before the rollback, which would replace it. The rollback also ends a
    // transaction whose COMMIT failed; left open, it would make the next BEGIN fail.
    Fail(why);
    Sqlite::Exec(_db, "ROLLBACK");
    return false;
}

bool PreferenceStore::Fail(std::string& why)
{
    why = Sqlite::ErrorText(_db);
    _outOfSpace = _outOfSpace || Sqlite::OutOfSpace(_db);
    return false;
}

bool PreferenceStore::WritePending()
{
    Sqlite::Statement upsert = Sqlite::Prepare(_db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
    Sqlite::Statement remove = Sqlite::Prepare(_db, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert || !remove)
        return false;
    for (const std::string& key : _pending) {
        const auto found = _values.find(key);
        // A pending key with no value in `_values` was deleted, so its row is removed.
        sqlite3_stmt* statement = found == _values.end() ? remove.get() : upsert.get();
        // SQLite refuses to bind to a statement that has been stepped and not reset, and both
        // statements are reused from key to key.
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (found != _values.end()) {
            if (const auto* text = std::get_if<std::string>(&found->second))
                sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            else if (const int* number = std::get_if<int>(&found->second))
                sqlite3_bind_int(statement, 2, *number);
            else
                sqlite3_bind_double(statement, 2, std::get<float>(found->second));
        }
        if (sqlite3_step(statement) != SQLITE_DONE)
            return false;
    }
    return true;
}

} // namespace Engine
