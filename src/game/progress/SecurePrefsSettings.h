#pragma once

#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json.hpp>

#include <string>

// The key of the encrypted preferences: 32 ASCII characters whose bytes are the AES-256 key.
// It ships as authored data so it never sits in the code; it is never logged.
class SecurePrefsSettings : public ScriptableSingleton<SecurePrefsSettings> {
public:
    const std::string& key() const { return _key; }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SecurePrefsSettings, _key)

private:
    std::string _key;
};
