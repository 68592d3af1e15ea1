#pragma once

#include "platform/IAmplitudeClient.h"
#include "platform/InhouseEvents.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

// The main thread's side of an in-house collection client, the same for every client (the
// desktop's, the browser's): whether it started and where it sends, the tracking options an
// event is made with, and the sessions: "session_start" when the client starts, and a return
// from the background after the session timeout ends the session and starts another (each
// id a start time in milliseconds, each session its own). Events go to the client through
// `queue`, which stores them. Their times and the sessions' come from the device's clock.
class InhouseSession {
public:
    using Queue = std::function<void(InhouseEvents::Event event)>;

    // `deviceClock` null: the system's clock.
    InhouseSession(std::chrono::milliseconds sessionTimeout, const DeviceClock* deviceClock, Queue queue);

    void SetTrackingOptions(const IAmplitudeClient::TrackingOptions& options);
    void TrackSessionEvents(bool enabled) { _trackSessions = enabled; }
    // Starts sending to `endpointOverride`, else `serverUrl`, with `apiKey`; false (logged)
    // when the client has started already.
    bool Start(const std::string& serverUrl, const std::string& apiKey, const std::string& endpointOverride);
    // An event of the game's, now, in the current session.
    void Log(const std::string& type, nlohmann::ordered_json properties);
    void OnPause(bool paused);
    // The end of the client: "session_end".
    void End();

    bool started() const { return _started; }
    const std::string& serverUrl() const { return _serverUrl; }
    const std::string& apiKey() const { return _apiKey; }

private:
    void Mark(const char* type, std::int64_t time);
    // Milliseconds since 1970 by the device's clock.
    std::int64_t NowMs() const;

    const std::chrono::milliseconds _sessionTimeout;
    const DeviceClock* const _deviceClock;
    const Queue _queue;
    bool _trackSessions = false;
    bool _started = false;
    std::shared_ptr<const IAmplitudeClient::TrackingOptions> _tracking = std::make_shared<IAmplitudeClient::TrackingOptions>();
    std::int64_t _sessionId = 0;
    std::int64_t _pausedAt = 0;
    std::string _serverUrl;
    std::string _apiKey;
};

} // namespace Platform
