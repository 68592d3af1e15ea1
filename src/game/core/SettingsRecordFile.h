#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

// The file of a settings record, assets/Settings/<name>.json, as ScriptableSingleton reads it.
class SettingsRecordFile {
public:
    // Hands the file's document to `read`; false when there is no such file, and when it
    // is not JSON or `read` throws (logged: the record is unreadable).
    static bool Read(const std::string& name, const std::function<void(const nlohmann::json&)>& read);
};
