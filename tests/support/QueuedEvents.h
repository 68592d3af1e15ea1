#pragma once

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

// The event types an in-house queue file holds, oldest first, read through a connection
// of its own (as the next run would find them); empty when there is no such file.
inline std::vector<std::string> QueuedEventTypes(const std::filesystem::path& queueFile)
{
    std::vector<std::string> types;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(queueFile.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT body FROM events ORDER BY id", -1, &select, nullptr) == SQLITE_OK)
            while (sqlite3_step(select) == SQLITE_ROW) {
                const auto* body = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
                const nlohmann::json event = nlohmann::json::parse(body ? body : "", nullptr, false);
                types.push_back(event.is_object() ? event.value("event_type", "?") : "?");
            }
        sqlite3_finalize(select);
    }
    sqlite3_close_v2(db);
    return types;
}
