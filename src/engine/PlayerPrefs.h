#pragma once

#include "engine/PreferenceStore.h"

#include <memory>

namespace Engine {

class Runtime;

// The player's preference store, the way game code reaches it: the current
// runtime's. The front end installs the store opened in the data directory;
// a runtime nobody installed one in keeps an in-memory store of its own.
class PlayerPrefs {
public:
    static PreferenceStore& Store();
    // Installs `store` in `runtime` for as long as the runtime lives; nullptr
    // returns it to an in-memory store.
    static void Use(Runtime& runtime, std::shared_ptr<PreferenceStore> store);

    static std::string GetString(std::string_view key, std::string_view fallback = {}) { return Store().GetString(key, fallback); }
    static int GetInt(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static float GetFloat(std::string_view key, float fallback = 0.0f) { return Store().GetFloat(key, fallback); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static bool HoldsString(std::string_view key) { return Store().HoldsString(key); }
    static std::string ValueText(std::string_view key) { return Store().ValueText(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
};

} // namespace Engine
