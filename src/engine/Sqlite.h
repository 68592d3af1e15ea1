#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The few SQLite calls the engine's and the platform's stores share.
class Sqlite {
public:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    // Null when the statement does not compile (ErrorText says why).
    static Statement Prepare(sqlite3* db, std::string_view sql);
    static bool Exec(sqlite3* db, const char* sql);
    // Runs work in one immediate transaction; on failure rolls back and says why.
    static bool InTransaction(sqlite3* db, const std::string& work, std::string& why);
    static std::string ErrorText(sqlite3* db);
    // Whether the call that just failed could not write for want of room: the disk full, or
    // the file at the size limit.
    static bool OutOfSpace(sqlite3* db);
    // The first column of a one-row query, or nullopt when it cannot be read.
    static std::optional<std::string> QueryText(sqlite3* db, std::string_view sql);
    static std::string ColumnText(sqlite3_stmt* statement, int column);
    // The URI that opens `file` (with SQLITE_OPEN_URI) as one nobody writes: read as it is,
    // without locks or the write-ahead log's shared memory.
    static std::string ImmutableUri(const std::filesystem::path& file);

    // The most a connection keeps of a file's pages in memory. Our stores mostly append and
    // read their newest or oldest rows: a small cache serves them as well as SQLite's 2 MB default.
    static constexpr int kCacheKibibytes = 256;
    // Sets that bound on a connection just opened.
    static void BoundCache(sqlite3* db);
    // What the connection's page cache holds now, in bytes.
    static std::int64_t CacheBytes(sqlite3* db);
};

} // namespace Engine
