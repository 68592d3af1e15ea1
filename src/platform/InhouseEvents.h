#pragma once

#include "engine/Logger.h"
#include "platform/HttpService.h"
#include "platform/IAmplitudeClient.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// What the in-house collection clients (the desktop's and the browser's) share: an event's
// JSON as it is queued, an upload's body, and what an endpoint's answer means for a batch.
class InhouseEvents {
public:
    static constexpr const char* kLibrary = "glyphica-inhouse/1";
    // Small facts kept with the queue.
    static constexpr const char* kDeviceIdKey = "device_id";

    struct Event {
        std::string type;
        nlohmann::ordered_json properties;
        std::int64_t time = 0;
        std::int64_t sessionId = 0;
        std::shared_ptr<const IAmplitudeClient::TrackingOptions> tracking;
    };
    // The device facts an event may carry.
    struct Device {
        std::string platform;
        std::string osName;
        std::string osVersion;
        std::string language;
        std::string country;
    };
    enum class Outcome { Accepted, Refused, TooLarge, Kept };
    using Note = std::function<void(Engine::LogLevel level, std::string text)>;

    static std::int64_t NowMs();
    // A random (version 4) UUID; empty without a random source.
    static std::string NewUuid();
    // "1 event", "3 events".
    static std::string Events(std::size_t count);

    // The event as it is queued, with a fresh insert_id and the facts its tracking options allow.
    static std::string Body(const Event& event, const std::string& deviceId, const Device& device);
    // The POST request that uploads `bodies` to `url`.
    static HttpRequest Upload(const std::string& url, const std::string& apiKey, const std::vector<std::string>& bodies,
                              std::chrono::milliseconds timeout);
    // The line that tells an event (`body`, as queued) is dropped as too large for the endpoint.
    static std::string TooLarge(const std::string& body);
    // What `response` to an upload of `count` events means, noted as it should be logged;
    // `reportedUnreachable` keeps "cannot be reached" to once until an answer comes.
    static Outcome Judge(const HttpResponse& response, std::size_t count, const std::string& apiKey,
                         bool& reportedUnreachable, const Note& note);
};

} // namespace Platform
