/*
 * Loads a settings record's JSON and hands it to the caller's reader, turning parse failures and
 * reader exceptions into a logged false.
 */
#include "game/core/SettingsRecordFile.h"

#include "engine/JsonReader.h"
#include "engine/Logger.h"
#include "engine/Resources.h"

bool SettingsRecordFile::Read(const std::string& name, const std::function<void(const nlohmann::json&)>& read)
{
    const std::string path = "Settings/" + name + ".json";
    const auto text = Engine::Resources::LoadText(path);
    // A missing file is not logged here; ScriptableSingleton::Instance warns and uses defaults.
    if (!text)
        return false;
    std::string error;
    const auto document = Engine::JsonReader::Read(*text, error);
    try {
        if (document) {
            read(*document);
            return true;
        }
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    Engine::Logger::Error("Settings record '" + path + "' is unreadable: " + error);
    return false;
}
