/*
 * Turns game events and pause changes into events for the queue callback, each stamped with the
 * current session id and the tracking options then in force. Start opens the first session,
 * OnPause may end it and open another, and End closes the last. No member is locked, so the calls
 * belong on one thread.
 */
#include "platform/InhouseSession.h"

#include "engine/Logger.h"

#include <algorithm>

namespace Platform {

InhouseSession::InhouseSession(std::chrono::milliseconds sessionTimeout, const DeviceClock* deviceClock, Queue queue)
    : _sessionTimeout(sessionTimeout), _deviceClock(deviceClock), _queue(std::move(queue))
{
}

std::int64_t InhouseSession::NowMs() const
{
    return _deviceClock ? _deviceClock->UnixUtcSeconds() * 1000 : InhouseEvents::NowMs();
}

void InhouseSession::SetTrackingOptions(const IAmplitudeClient::TrackingOptions& options)
{
    // A new object rather than a change in place: events already handed to the queue were made
    // with the earlier one.
    _tracking = std::make_shared<IAmplitudeClient::TrackingOptions>(options);
}

bool InhouseSession::Start(const std::string& serverUrl, const std::string& apiKey, const std::string& endpointOverride)
{
    if (_started) {
        Engine::Logger::Warning("[Inhouse] The client is already started");
        return false;
    }
    _started = true;
    _serverUrl = endpointOverride.empty() ? serverUrl : endpointOverride;
    _apiKey = apiKey;
    _sessionId = NowMs();
    Mark("session_start", _sessionId);
    return true;
}

void InhouseSession::Log(const std::string& type, nlohmann::ordered_json properties)
{
    _queue({type, std::move(properties), NowMs(), _sessionId, _tracking});
}

void InhouseSession::OnPause(bool paused)
{
    const std::int64_t now = NowMs();
    if (paused) {
        _pausedAt = now;
        return;
    }
    // A pause time of zero means not paused. With a timeout of 300000, a pause at 1000000 and a
    // return at 1300000, the old session ends dated 1000000, when play stopped, and the new one
    // starts at 1300000.
    if (_pausedAt != 0 && now - _pausedAt >= _sessionTimeout.count()) {
        Mark("session_end", _pausedAt);
        // The id must grow even if the clock was set back: a last id of 5000 and a time of 4000
        // give 5001.
        _sessionId = std::max(now, _sessionId + 1);
        Mark("session_start", _sessionId);
    }
    _pausedAt = 0;
}

void InhouseSession::End()
{
    if (_started)
        Mark("session_end", NowMs());
}

void InhouseSession::Mark(const char* type, std::int64_t time)
{
    if (_trackSessions)
        _queue({type, nlohmann::ordered_json::object(), time, _sessionId, _tracking});
}

} // namespace Platform
