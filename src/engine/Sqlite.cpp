/*
 * Thin helpers over the SQLite C interface that work on a connection the caller owns and keep no
 * state of their own. Prepare gives a statement that finalises itself, and QueryText builds on it.
 * The error helpers read what the connection remembers of its latest call, so ask them before
 * making another.
 */
#include "engine/Sqlite.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

namespace Engine {

Sqlite::Statement Sqlite::Prepare(sqlite3* db, std::string_view sql)
{
    sqlite3_stmt* statement = nullptr;
    // The length is passed along, so the view needs no terminator. A failed compile leaves the
    // pointer null.
    sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    return Statement(statement, sqlite3_finalize);
}

bool Sqlite::Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool Sqlite::InTransaction(sqlite3* db, const std::string& work, std::string& why)
{
    // COMMIT is joined on directly, so work must end in its own semicolon. IMMEDIATE takes the
    // write lock before any of the work runs.
    const std::string sql = "BEGIN IMMEDIATE;" + work + "COMMIT;";
    if (Exec(db, sql.c_str()))
        return true;
    // Read before the rollback, whose own result would replace the message.
    why = ErrorText(db);
    Exec(db, "ROLLBACK");
    return false;
}

std::string Sqlite::ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool Sqlite::OutOfSpace(sqlite3* db)
{
    if (!db)
        return false;
    // A write to a full disk where the system refuses it rather than writing short, or one past the
    // file size limit, shows as an I/O error on writing the file or sizing its shared memory.
    const int code = sqlite3_extended_errcode(db);
    const int error = sqlite3_system_errno(db);
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE, 778, masks to 10,
    // SQLITE_IOERR.
    return (code & 0xff) == SQLITE_FULL || code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_SHMSIZE ||
           ((code & 0xff) == SQLITE_IOERR && (error == ENOSPC || error == EDQUOT || error == EFBIG));
}

std::optional<std::string> Sqlite::QueryText(sqlite3* db, std::string_view sql)
{
    Statement statement = Prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return std::nullopt;
    // An SQL NULL reads as empty text, so nullopt is left for no row or an error.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return std::string(text ? text : "");
}

std::string Sqlite::ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The size is asked after the text, because fetching the text may convert the value and change
    // its byte count.
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

std::string Sqlite::ImmutableUri(const std::filesystem::path& file)
{
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        // Other bytes are escaped, since a '?' or '#' would end the path early: "a b" becomes
        // "a%20b".
        if (std::isalnum(byte) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

void Sqlite::BoundCache(sqlite3* db)
{
    // A negative size is in kibibytes.
    Exec(db, ("PRAGMA cache_size=-" + std::to_string(kCacheKibibytes)).c_str());
}

std::int64_t Sqlite::CacheBytes(sqlite3* db)
{
    int current = 0, highest = 0;
    return sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_USED, &current, &highest, 0) == SQLITE_OK ? current : -1;
}

} // namespace Engine
