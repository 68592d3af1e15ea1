#pragma once

#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/TypeName.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// A read-only settings record of class T, read on first use from
// assets/Settings/<T's simple name>.json. T is read with nlohmann's from_json,
// so fields the file leaves out keep their declared defaults.
template <class T>
class ScriptableSingleton {
public:
    static std::string FileName() { return std::string(Engine::SimpleTypeName<T>()); }

    static T& Instance()
    {
        if (!cachedInstance)
            cachedInstance = LoadPackaged();
        if (!cachedInstance) {
            Engine::Logger::Warning("No instance of " + FileName() + " found, using default values");
            cachedInstance = std::make_unique<T>();
        }
        return *cachedInstance;
    }

    // True when a packaged record exists; loads it if needed but never creates
    // a default, and a default made earlier by Instance does not count.
    static bool DoesInstanceExist()
    {
        if (!cachedInstance)
            cachedInstance = LoadPackaged();
        return cachedInstance && packaged;
    }

    // Drops the cached record so the next use reads the files again (tests, debug tools).
    static void ClearCache()
    {
        cachedInstance.reset();
        packaged = false;
    }

private:
    static std::unique_ptr<T> LoadPackaged()
    {
        const std::string path = "Settings/" + FileName() + ".json";
        const auto text = Engine::Resources::LoadText(path);
        if (!text)
            return nullptr;
        try {
            auto record = std::make_unique<T>();
            nlohmann::json::parse(*text).get_to(*record);
            packaged = true;
            return record;
        } catch (const std::exception& error) {
            Engine::Logger::Error("Settings record '" + path + "' is unreadable: " + error.what());
            return nullptr;
        }
    }

    static inline std::unique_ptr<T> cachedInstance;
    static inline bool packaged = false;
};
