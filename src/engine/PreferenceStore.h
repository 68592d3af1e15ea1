#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

    // Opens or creates the database at `file`. A damaged database (SQLite finds
    // it is not a database or malformed, or it is not ours) is moved aside
    // (never deleted), the error is logged and a fresh store is used in its place.
    // A good one that cannot be written now (read-only folder or mount, disk full)
    // is read as it is; one that cannot even be read (no permission, locked, I/O
    // error) is not. Either stays where it is: the store plays on in memory, logs
    // that progress cannot be saved, and tries again at every save.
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

    // Commits every change since the last save (setting a key to the value it has
    // is none, so a save of nothing new writes nothing); false (and logged) on failure,
    // in which case the changes stay pending for the next save. A file that could
    // not be written is read again now: a value it holds that this run never saw
    // (any, when it could not be read at the start) wins over this run's changes
    // to the same key, for the rest of the run.
    bool Save();
    // On a full disk the player's progress comes first: a save that finds no room asks
    // `makeRoom` to give some back (true when it did) and is tried once more.
    void SetRoomMaker(std::function<bool()> makeRoom) { _makeRoom = std::move(makeRoom); }

    // The text under `key` as the file last held it (loaded or committed);
    // nullopt when none has reached the file, or the value is not a text.
    std::optional<std::string> StoredString(std::string_view key) const;
    // The value under `key` as text whatever its type (numbers in decimal); empty when missing.
    std::string ValueText(std::string_view key) const;
    bool HoldsString(std::string_view key) const;

    const std::filesystem::path& file() const { return _file; }

private:
    using Value = std::variant<std::string, int, float>;
    using Values = std::map<std::string, Value, std::less<>>;
    enum class LoadResult {
        Loaded,
        ReadOnly, // read in full, but it cannot be written now
        Damaged,
        Busy, // another connection holds it
        Unavailable,
    };

    PreferenceStore() = default;

    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    // Each returns false (or a failure) with the reason in `why`.
    // Opens the existing database and reads it into `into`, read-only when it cannot be written.
    LoadResult Load(Values& into, std::string& why);
    // Opens `name` (a file name or URI) with the SQLite open `flags` and reads it into `into`.
    LoadResult Read(const std::string& name, int flags, Values& into, std::string& why);
    // Opens the file, or a fresh one in place of a damaged or missing file.
    LoadResult Connect(Values& into, std::string& why);
    // Connects to a file that could not be written before, keeping what it holds that this run never saw.
    bool Reconnect(std::string& why);
    bool CreateFresh(std::string& why);
    bool Configure(std::string& why);
    bool CreateSchema(std::string& why);
    // Connects when not connected, and commits.
    bool Write(std::string& why);
    bool Commit(std::string& why);
    // Why the last SQLite call failed, into `why`, noting a full disk; always false.
    bool Fail(std::string& why);
    bool WritePending();
    // False, with the reason added to `why`, when the file could not be moved.
    bool MoveAside(std::string& why);
    void Close();

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    // The current view, pending changes included.
    Values _values;
    // What the file holds, as far as this store has read or written it.
    Values _stored;
    // Keys whose stored value was read only after this run had changed them: kept as stored.
    std::set<std::string, std::less<>> _held;
    // Keys set or deleted since the last save.
    std::set<std::string, std::less<>> _pending;
    bool _clearPending = false;
    std::function<bool()> _makeRoom;
    // The last write attempt found the disk full.
    bool _outOfSpace = false;
    // Saving does not work now, and the log has said so.
    bool _failing = false;
};

} // namespace Engine
