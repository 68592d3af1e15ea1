#pragma once

#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"
#include "game/core/SettingsRecordFile.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdlib>
#include <memory>
#include <string>

// A read-only settings record of class T, read on first use from
// assets/Settings/<T's simple name>.json. T is read with nlohmann's from_json,
// so fields the file leaves out keep their declared defaults. The record is
// kept by the current runtime for its run (a new runtime reads the file
// again); using it with no runtime is logged and stops the program.
template <class T>
class ScriptableSingleton {
public:
    static std::string FileName() { return std::string(Engine::SimpleTypeName<T>()); }

    static T& Instance()
    {
        Cache& cache = CurrentCache();
        if (!cache.record)
            cache.Load();
        if (!cache.record) {
            Engine::Logger::Warning("No instance of " + FileName() + " found, using default values");
            cache.record = std::make_unique<T>();
        }
        return *cache.record;
    }

    // True when a packaged record exists; loads it if needed but never creates
    // a default, and a default made earlier by Instance does not count.
    static bool DoesInstanceExist()
    {
        Cache& cache = CurrentCache();
        if (!cache.record)
            cache.Load();
        return cache.record && cache.packaged;
    }

private:
    struct Cache {
        std::unique_ptr<T> record;
        bool packaged = false;

        void Load()
        {
            auto loaded = std::make_unique<T>();
            if (!SettingsRecordFile::Read(FileName(), [&](const nlohmann::json& document) { from_json(document, *loaded); }))
                return;
            record = std::move(loaded);
            packaged = true;
        }
    };

    static Cache& CurrentCache()
    {
        Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
        if (!runtime) {
            Engine::Logger::Error("Settings record " + FileName() + " used with no engine runtime (after its teardown?)");
            std::abort();
        }
        return runtime->services().template Get<Cache>();
    }
};
