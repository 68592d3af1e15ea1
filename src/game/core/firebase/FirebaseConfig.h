#pragma once

#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts {

// How the Firebase module treats remote values.
class FirebaseConfig : public ScriptableSingleton<FirebaseConfig> {
public:
    // Fetch and apply remote values at all.
    bool m_isRemoteConfigEnable = true;
    // Seconds the loading waits for the remote values.
    float m_waitRemotesTimeout = 10.0f;
    // The remote key of the player's test group.
    std::string GroupIdKey = "group_id";

    // Members the file leaves out keep their declared values.

    friend void from_json(const nlohmann::json& json, FirebaseConfig& record);
};

} // namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts
