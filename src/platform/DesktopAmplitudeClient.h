#pragma once

#include "engine/HandBackQueue.h"
#include "engine/Logger.h"
#include "engine/rx/IDisposable.h"
#include "platform/HttpService.h"
#include "platform/IAmplitudeClient.h"
#include "platform/InhouseEvents.h"
#include "platform/InhouseQueue.h"
#include "platform/InhouseSession.h"
#include "platform/NextFrame.h"
#include "platform/WorkerThread.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {

// The desktop's in-house collection client. Each event is committed to the
// queue file before LogEvent returns (InhouseQueue), so it survives a kill at
// any later instant and is never behind a save the game writes after it. On the
// runtime's worker thread (WorkerThread), the queue is POSTed in batches as JSON
// over HTTPS (HttpService; certificates always verified) to the endpoint:
//
//     {"api_key": KEY, "events": [EVENT, ...], "client_upload_time": MS}
//
// where each EVENT carries "event_type", "event_properties", a random
// "insert_id" (the same on every attempt, so the endpoint can tell a resent
// event), "time" and "session_id" (Unix milliseconds), "device_id" (made once
// per queue file), the device facts the tracking options allow, and the
// options themselves as "tracking_options". An event leaves the queue only
// when the endpoint answered 2xx, or a 4xx other than 408, 413 and 429 (it
// will never be accepted: logged and dropped). No answer, 5xx, 408 and 429
// keep the batch and retry with doubling waits; 413 halves the batch. Without
// an address nothing is sent and everything is kept. At the end of the run
// the last events get a short, bounded chance to go.
//
// The worker's log lines are handed back and written on the main thread, in
// the frame loop; the key is never written anywhere. Used from the main thread.
// Without an address nothing runs on the worker.
class DesktopAmplitudeClient final : public IAmplitudeClient {
public:
    explicit DesktopAmplitudeClient(ClientSettings settings);
    ~DesktopAmplitudeClient() override;
    DesktopAmplitudeClient(const DesktopAmplitudeClient&) = delete;
    DesktopAmplitudeClient& operator=(const DesktopAmplitudeClient&) = delete;

    void SetLogging(bool enabled) override { _logging = enabled; }
    void SetTrackingOptions(const TrackingOptions& options) override { _session.SetTrackingOptions(options); }
    void TrackSessionEvents(bool enabled) override { _session.TrackSessionEvents(enabled); }
    void Init(const std::string& serverUrl, const std::string& apiKey) override;
    void LogEvent(const std::string& eventType, nlohmann::ordered_json properties) override;
    std::size_t QueuedEventCount() const override;
    bool GiveUpDiskSpace() override { return _queue.GiveUpDiskSpace(); }

private:
    struct LogLine {
        Engine::LogLevel level;
        std::string text;
    };
    using Outcome = InhouseEvents::Outcome;

    // The device facts an event may carry, read once.
    static InhouseEvents::Device ReadDevice();

    // Stores the event; the sender is told of it.
    void Queue(const InhouseEvents::Event& event);
    void OnPause(bool paused);
    void RequestFlush();
    void Write(const LogLine& line) const;
    void WriteNotes();

    // --- the worker thread, which sends what is stored
    void Note(Engine::LogLevel level, std::string text);
    // Sends what is due, or waits (a timer) for when it will be.
    void Consider();
    void WaitForNextAttempt();
    // One batch: the oldest events go, and the next batch after them until none is left,
    // the endpoint keeps them, or `deadline` (if any) has passed; then Sent.
    void SendBatch(std::optional<std::chrono::steady_clock::time_point> deadline);
    void Uploaded(const HttpResponse& response, const std::vector<EventQueueStore::Row>& rows,
                  std::optional<std::chrono::steady_clock::time_point> deadline);
    // The batches have ended: all sent, or one kept for later.
    void Sent(bool all);
    void Stop();
    bool CanSend() const;

    const ClientSettings _settings;
    const InhouseEvents::Device _device;

    // Main thread.
    bool _logging = false;
    InhouseSession _session;
    std::vector<Engine::Rx::Subscription> _subscriptions;
    NextFrame _nextFrame;
    // The workers' log lines come back through it.
    Engine::HandBackQueue _handBacks;

    // Shared with the worker.
    mutable std::mutex _mutex;
    std::condition_variable _senderDone;
    std::vector<LogLine> _notes;
    // The end of the last uploads' time, once stopping.
    std::chrono::steady_clock::time_point _stopDeadline{};
    bool _finished = false;
    std::atomic<bool> _cancelUploads{false};

    // Set by Init before the worker's first step, then only read.
    std::string _serverUrl;
    HttpService* _http = nullptr;
    // The sender's steps on the worker; none without an address.
    std::unique_ptr<WorkerThread::Jobs> _jobs;

    // The main thread stores in it, the worker sends from it.
    InhouseQueue _queue;

    // The worker's own.
    std::size_t _batchLimit = 0;
    bool _reportedUnreachable = false;
    bool _due = false;        // send at the next chance: a flush, events of an earlier run, a retry
    bool _uploading = false;
    bool _stopping = false;
    int _failures = 0;
    std::chrono::steady_clock::time_point _firstQueued = std::chrono::steady_clock::time_point::max(); // of this run's oldest unsent
    std::chrono::steady_clock::time_point _nextAttempt{};
    std::uint64_t _timer = 0; // the attempt a timer waits for; a later one makes it stale
};

} // namespace Platform
