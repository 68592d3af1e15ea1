#pragma once

#include "engine/HandBackQueue.h"
#include "engine/Logger.h"
#include "engine/rx/IDisposable.h"
#include "platform/EventQueueStore.h"
#include "platform/HttpService.h"
#include "platform/IAmplitudeClient.h"
#include "platform/NextFrame.h"
#include "platform/WorkerThread.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {

// The desktop's in-house collection client. Each event is committed to the
// queue file before LogEvent returns, so it survives a kill at any later
// instant and is never behind a save the game writes after it. On the
// runtime's worker thread (WorkerThread), the queue is POSTed in batches as
// JSON over HTTPS (HttpService; certificates always verified) to the endpoint:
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
    static constexpr const char* kLibrary = "glyphica-inhouse/1";

    explicit DesktopAmplitudeClient(ClientSettings settings);
    ~DesktopAmplitudeClient() override;
    DesktopAmplitudeClient(const DesktopAmplitudeClient&) = delete;
    DesktopAmplitudeClient& operator=(const DesktopAmplitudeClient&) = delete;

    void SetLogging(bool enabled) override { _logging = enabled; }
    void SetTrackingOptions(const TrackingOptions& options) override;
    void TrackSessionEvents(bool enabled) override { _trackSessions = enabled; }
    void Init(const std::string& serverUrl, const std::string& apiKey) override;
    void LogEvent(const std::string& eventType, nlohmann::ordered_json properties) override;
    std::size_t QueuedEventCount() const override;
    bool GiveUpDiskSpace() override;

private:
    struct Logged {
        std::string type;
        nlohmann::ordered_json properties;
        std::int64_t time = 0;
        std::int64_t sessionId = 0;
        std::shared_ptr<const TrackingOptions> tracking;
    };
    struct LogLine {
        Engine::LogLevel level;
        std::string text;
    };
    enum class Outcome { Accepted, Refused, TooLarge, Kept };

    // The device facts an event may carry, read once.
    struct Device {
        std::string osName;
        std::string osVersion;
        std::string language;
        std::string country;
    };

    static std::int64_t NowMs();
    static Device ReadDevice();

    // Stores the event; the sender is told of it.
    void Queue(const std::string& type, nlohmann::ordered_json properties, std::int64_t time, std::int64_t sessionId);
    void OpenStore();
    // The queue moves to memory and its files make room (logged); the store's lock is held.
    bool GiveUpSpace();
    std::string Body(const Logged& event) const;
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
    Outcome OutcomeOf(const HttpResponse& response, std::size_t events);
    // The batches have ended: all sent, or one kept for later.
    void Sent(bool all);
    void Stop();
    bool CanSend() const;

    const ClientSettings _settings;
    const Device _device;

    // Main thread.
    bool _logging = false;
    bool _trackSessions = false;
    bool _started = false;
    std::shared_ptr<const TrackingOptions> _tracking = std::make_shared<TrackingOptions>();
    std::int64_t _sessionId = 0;
    std::int64_t _pausedAt = 0;
    std::vector<Engine::Rx::Subscription> _subscriptions;
    // Events lost in a row, since the queue could not store them; the oldest that made room in a row.
    std::size_t _lost = 0;
    std::size_t _madeRoom = 0;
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
    std::atomic<std::int64_t> _stored{0};

    // Set by Init before the worker's first step, then only read.
    std::string _serverUrl;
    std::string _apiKey;
    std::string _deviceId;
    bool _leftByEarlierRun = false;
    HttpService* _http = nullptr;
    // The sender's steps on the worker; none without an address.
    std::unique_ptr<WorkerThread::Jobs> _jobs;

    // The queue, used by the main thread and the worker in turn.
    std::mutex _storeMutex;
    std::unique_ptr<EventQueueStore> _store;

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
