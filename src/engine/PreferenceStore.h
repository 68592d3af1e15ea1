#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace Engine {

// The player's key-value preferences: texts, ints and floats. Writes live in
// memory until Save(), which commits them in one SQLite transaction, so a
// process killed at any instant comes back with the last saved state.
// A store opened without a file keeps everything in memory.
// Each key holds one type: reading it as another type gives the fallback.
class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    // Opens or creates the database at `file`. A database that cannot be
    // opened or read is moved aside (never deleted), the error is logged and
    // a fresh store is used in its place.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    static std::unique_ptr<PreferenceStore> InMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    // NaN cannot be stored; it is refused with a logged error.
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change since the last save; false (and logged) on failure,
    // in which case the changes stay pending for the next save.
    bool Save();

    const std::filesystem::path& file() const { return _file; }

private:
    using Value = std::variant<std::string, int, float>;

    PreferenceStore() = default;

    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    // Each returns false with the reason in `why`.
    // Opens the existing database and loads it.
    bool Load(std::string& why);
    bool CreateFresh(std::string& why);
    bool Configure(std::string& why);
    bool CreateSchema(std::string& why);
    bool Commit(std::string& why);
    bool WritePending();
    // False when the file could not be moved.
    bool MoveAside(std::string_view why);
    void Close();

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    // The current view, pending changes included.
    std::map<std::string, Value, std::less<>> _values;
    // Keys set or deleted since the last save.
    std::set<std::string, std::less<>> _pending;
    bool _clearPending = false;
};

} // namespace Engine
