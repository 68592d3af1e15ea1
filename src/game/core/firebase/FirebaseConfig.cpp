/*
 * Reads the Firebase settings from JSON.
 */
#include "game/core/firebase/FirebaseConfig.h"

#include <nlohmann/json.hpp>

namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts {

void from_json(const nlohmann::json& json, FirebaseConfig& record)
{
    // A fresh object supplies the fallbacks, so a missing key resets the member to its declared
    // value, whatever `record` held. A present key of the wrong type throws.
    const FirebaseConfig defaults;
    record.m_isRemoteConfigEnable = json.value("m_isRemoteConfigEnable", defaults.m_isRemoteConfigEnable);
    record.m_waitRemotesTimeout = json.value("m_waitRemotesTimeout", defaults.m_waitRemotesTimeout);
    record.GroupIdKey = json.value("GroupIdKey", defaults.GroupIdKey);
}

} // namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts
