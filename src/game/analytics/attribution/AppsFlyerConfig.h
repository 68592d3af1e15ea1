/*
 * Holds the attribution settings and maps them to and from JSON; a field missing from the JSON
 * takes its default, so settings without m_isDebugging load with debugging off.
 */
#pragma once

#include "game/analytics/attribution/ApplicationId.h"
#include "game/core/CrossPlatformKey.h"
#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json.hpp>

namespace Quorvane::Analytics::Appsflyer {

// The attribution SDK's developer key and application ids, per platform.
class AppsFlyerConfig : public ScriptableSingleton<AppsFlyerConfig> {
public:
    Quorvane::Core::Utils::CrossPlatformKey Key;
    ApplicationId AppId;

    bool m_isDebugging = false;

    bool IsDebugging() const { return m_isDebugging; }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AppsFlyerConfig, Key, AppId, m_isDebugging)
};

} // namespace Quorvane::Analytics::Appsflyer
