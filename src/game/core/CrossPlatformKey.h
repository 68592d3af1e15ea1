#pragma once

#include "platform/RuntimePlatform.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Quorvane::Core::Utils {

// A key or id that differs between the two phone platforms.
struct CrossPlatformKey {
    std::string m_androidKey;
    std::string m_iosKey;

    // The Android key on Android, the iOS key anywhere else.
    const std::string& GetKey() const { return ::Platform::RuntimePlatform::IsAndroid() ? m_androidKey : m_iosKey; }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CrossPlatformKey, m_androidKey, m_iosKey)
};

} // namespace Quorvane::Core::Utils
