#pragma once

#include "game/core/CrossPlatformKey.h"
#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Quorvane::Core::Platform::Analytics {

// The in-house collection: where the events go, the key they carry, and how
// the desktop's client stores and sends them. The addresses ship empty: the
// events are then kept on the device and not sent.
class AnalyticsSettings : public ScriptableSingleton<AnalyticsSettings> {
public:
    // https:// addresses whose path is /events; only ProdUrl is used.
    std::string ProdUrl;
    std::string DevUrl;
    Quorvane::Core::Utils::CrossPlatformKey AmplitudeKey;

    // A PEM file of the certificates to trust instead of the system's; empty: the system's.
    std::string caFile;
    int batchSize = 50;
    float flushIntervalSeconds = 10.0f;
    float retryMinSeconds = 2.0f;
    float retryMaxSeconds = 300.0f;
    float requestTimeoutSeconds = 15.0f;
    float shutdownFlushSeconds = 2.0f;
    float sessionTimeoutSeconds = 300.0f;
    int maxQueuedEvents = 100000;
    int maxQueuedBytes = 8000000;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AnalyticsSettings, ProdUrl, DevUrl, AmplitudeKey, caFile, batchSize, flushIntervalSeconds,
                                                retryMinSeconds, retryMaxSeconds, requestTimeoutSeconds, shutdownFlushSeconds,
                                                sessionTimeoutSeconds, maxQueuedEvents, maxQueuedBytes)
};

} // namespace Quorvane::Core::Platform::Analytics
