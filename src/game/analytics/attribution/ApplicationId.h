#pragma once

#include "platform/RuntimePlatform.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Quorvane::Analytics::Appsflyer {

// The application as each store knows it.
struct ApplicationId {
    std::string m_androidPackageName;
    std::string m_appStoreAppId;

    // The package name on Android, the store's id anywhere else.
    const std::string& GetKey() const { return ::Platform::RuntimePlatform::IsAndroid() ? m_androidPackageName : m_appStoreAppId; }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ApplicationId, m_androidPackageName, m_appStoreAppId)
};

} // namespace Quorvane::Analytics::Appsflyer
