#pragma once

#include "engine/rx/IDisposable.h"
#include "platform/IAmplitudeClient.h"
#include "platform/InhouseEvents.h"
#include "platform/InhouseQueue.h"
#include "platform/InhouseSession.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

// The browser's in-house collection client: the desktop's protocol (DesktopAmplitudeClient
// says it: the same bodies, batches, retries and refusals) and its queue (InhouseQueue: its
// limits, its faults told once) without threads. An event is committed to the queue file in
// the data folder before LogEvent returns, so it goes to the browser's storage in the same
// write-back as the saves of that frame, never after one written later; one batch at a time
// is POSTed through the page's fetch, and the client waits for its answer, or for its next
// time, on the frame's timers. Nothing is sent when the page closes: what is queued goes at
// the next visit.
class WebAmplitudeClient final : public IAmplitudeClient {
public:
    explicit WebAmplitudeClient(ClientSettings settings);
    ~WebAmplitudeClient() override;
    WebAmplitudeClient(const WebAmplitudeClient&) = delete;
    WebAmplitudeClient& operator=(const WebAmplitudeClient&) = delete;

    void SetLogging(bool enabled) override { _logging = enabled; }
    void SetTrackingOptions(const TrackingOptions& options) override { _session.SetTrackingOptions(options); }
    void TrackSessionEvents(bool enabled) override { _session.TrackSessionEvents(enabled); }
    void Init(const std::string& serverUrl, const std::string& apiKey) override;
    void LogEvent(const std::string& eventType, nlohmann::ordered_json properties) override;
    std::size_t QueuedEventCount() const override { return static_cast<std::size_t>(_queue.Count()); }
    bool GiveUpDiskSpace() override { return _queue.GiveUpDiskSpace(); }

private:
    static InhouseEvents::Device ReadDevice();

    void Queue(const InhouseEvents::Event& event);
    void OnPause(bool paused);
    void Note(Engine::LogLevel level, std::string text) const;
    // Sends a batch if one is due and none is under way; else waits for the time one will be.
    void Consider();
    void WakeAt(std::int64_t timeMs);
    // The answer to a batch of `count` events, the first `first`, the last `lastId`.
    void Answered(std::size_t count, const std::string& first, std::int64_t lastId, const HttpResponse& response);
    bool CanSend() const;

    const ClientSettings _settings;
    const InhouseEvents::Device _device;
    bool _logging = false;
    InhouseSession _session;
    InhouseQueue _queue;
    std::size_t _batchLimit = 1;
    // Send now, whatever the batch's size (events left by an earlier visit, a pause).
    bool _due = false;
    // When the oldest unsent event of this visit was stored; 0: none waits.
    std::int64_t _firstQueuedMs = 0;
    int _failures = 0;
    std::int64_t _nextAttemptMs = 0;
    bool _sending = false;
    bool _reportedUnreachable = false;
    // Ends with the client, so no answer or timer calls into it after.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::vector<Engine::Rx::Subscription> _subscriptions;
    Engine::Rx::Subscription _timer;
    std::int64_t _timerAtMs = 0;
};

} // namespace Platform
