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

constexpr int kSchemaVersion = 1;
// Only another copy of the game would hold the file; don't stall a frame long for it.
constexpr int kBusyTimeoutMs = 200;

} // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file)
{
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->_file = file;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        std::string why;
        if (!store->Load(why)) {
            store->Close();
            store->_values.clear();
            if (!store->MoveAside(why))
                return store;
        }
    }
    if (!store->_db) {
        std::string why;
        if (!store->CreateFresh(why)) {
            Logger::Error("Preferences: cannot create " + file.string() + " (" + why +
                          "); preferences will not be saved");
            store->Close();
        }
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory()
{
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

PreferenceStore::~PreferenceStore() { Close(); }

void PreferenceStore::Close()
{
    sqlite3_close_v2(_db);
    _db = nullptr;
}

bool PreferenceStore::Load(std::string& why)
{
    if (sqlite3_open_v2(_file.string().c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);

    // Reads every page, so damage shows now rather than at the first save.
    const std::optional<std::string> check = Sqlite::QueryText(_db, "PRAGMA quick_check");
    if (!check) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    if (*check != "ok") {
        // Its report spans lines; the log wants one.
        why = "integrity check: " + *check;
        std::replace(why.begin(), why.end(), '\n', ' ');
        return false;
    }

    const std::optional<std::string> version = Sqlite::QueryText(_db, "PRAGMA user_version");
    const std::optional<std::string> objects = Sqlite::QueryText(_db, "SELECT count(*) FROM sqlite_master");
    if (!version || !objects) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    // An empty file: the first run was stopped before its schema was committed.
    if (*version == "0" && *objects == "0")
        return Configure(why) && CreateSchema(why);
    if (*version != std::to_string(kSchemaVersion)) {
        why = "unknown schema version " + *version;
        return false;
    }

    Sqlite::Statement rows = Sqlite::Prepare(_db, "SELECT key, value FROM prefs");
    if (!rows) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = Sqlite::ColumnText(rows.get(), 0);
        switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_TEXT:
            _values[std::move(key)] = Sqlite::ColumnText(rows.get(), 1);
            break;
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                Logger::Error("Preferences: value of \"" + key + "\" is out of range; ignored");
                break;
            }
            _values[std::move(key)] = static_cast<int>(value);
            break;
        }
        case SQLITE_FLOAT:
            _values[std::move(key)] = static_cast<float>(sqlite3_column_double(rows.get(), 1));
            break;
        default:
            Logger::Error("Preferences: value of \"" + key + "\" is not a text or a number; ignored");
            break;
        }
    }
    if (step != SQLITE_DONE) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    return Configure(why);
}

bool PreferenceStore::CreateFresh(std::string& why)
{
    std::error_code error;
    if (_file.has_parent_path())
        std::filesystem::create_directories(_file.parent_path(), error);
    if (sqlite3_open_v2(_file.string().c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    return Configure(why) && CreateSchema(why);
}

bool PreferenceStore::Configure(std::string& why)
{
    // WAL with full syncs: every commit is on disk before Save() returns.
    const std::optional<std::string> mode = Sqlite::QueryText(_db, "PRAGMA journal_mode=WAL");
    if (!mode) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    if (*mode != "wal")
        Logger::Warning("Preferences: write-ahead log unavailable, using journal mode " + *mode);
    if (!Sqlite::Exec(_db, "PRAGMA synchronous=FULL")) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    return true;
}

bool PreferenceStore::CreateSchema(std::string& why)
{
    const std::string sql = "BEGIN IMMEDIATE;"
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                            "PRAGMA user_version=" +
                            std::to_string(kSchemaVersion) + ";COMMIT;";
    if (Sqlite::Exec(_db, sql.c_str()))
        return true;
    why = Sqlite::ErrorText(_db);
    Sqlite::Exec(_db, "ROLLBACK");
    return false;
}

bool PreferenceStore::MoveAside(std::string_view why)
{
    std::error_code error;
    const std::optional<std::filesystem::path> aside = DamagedFile::MoveAside(_file, error);
    if (!aside) {
        Logger::Error("Preferences: " + _file.string() + " cannot be read (" + std::string(why) +
                      ") nor moved aside (" + error.message() + "); preferences will not be saved");
        return false;
    }
    Logger::Error("Preferences: " + _file.string() + " cannot be read (" + std::string(why) + "); moved it to " +
                  aside->string() + " and started a fresh store");
    return true;
}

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

void PreferenceStore::Set(std::string_view key, Value value)
{
    const auto found = _values.find(key);
    if (found != _values.end())
        found->second = std::move(value);
    else
        _values.emplace(std::string(key), std::move(value));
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
    _pending.emplace(key);
}

void PreferenceStore::DeleteAll()
{
    _values.clear();
    _pending.clear();
    _clearPending = true;
}

bool PreferenceStore::Save()
{
    if (_pending.empty() && !_clearPending)
        return true;
    if (!_file.empty()) {
        if (!_db) {
            Logger::Error("Preferences: no database at " + _file.string() + "; changes kept in memory only");
            return false;
        }
        std::string why;
        if (!Commit(why)) {
            Logger::Error("Preferences: saving " + _file.string() + " failed (" + why +
                          "); changes kept for the next save");
            return false;
        }
    }
    _pending.clear();
    _clearPending = false;
    return true;
}

bool PreferenceStore::Commit(std::string& why)
{
    if (!Sqlite::Exec(_db, "BEGIN IMMEDIATE")) {
        why = Sqlite::ErrorText(_db);
        return false;
    }
    bool ok = (!_clearPending || Sqlite::Exec(_db, "DELETE FROM prefs")) && WritePending();
    ok = ok && Sqlite::Exec(_db, "COMMIT");
    if (ok)
        return true;
    why = Sqlite::ErrorText(_db);
    Sqlite::Exec(_db, "ROLLBACK");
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
        sqlite3_stmt* statement = found == _values.end() ? remove.get() : upsert.get();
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
