#pragma once

#include "engine/HandBackQueue.h"
#include "engine/Logger.h"
#include "engine/rx/IDisposable.h"
#include "platform/IAmplitudeClient.h"
#include "platform/InhouseEvents.h"
#include "platform/InhouseSession.h"
#include "platform/NextFrame.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Platform {

class EventQueueStore;

// The desktop's in-house collection client. Events are handed to a worker
// thread, which commits them to the queue file before anything else, then
// POSTs them in batches as JSON over HTTPS (certificates always verified) to
// the endpoint:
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
// the frame loop; the key is never written anywhere.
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

private:
    using Pending = InhouseEvents::Event;
    struct LogLine {
        Engine::LogLevel level;
        std::string text;
    };
    using Outcome = InhouseEvents::Outcome;
    using Device = InhouseEvents::Device;

    // The device facts an event may carry, read once.
    static Device ReadDevice();

    void Queue(Pending event);
    void OnPause(bool paused);
    void RequestFlush();
    void WriteNotes();

    // --- the worker threads: one stores what is logged, the other sends what is stored
    void WriterLoop();
    void SenderLoop();
    void Note(Engine::LogLevel level, std::string text);
    // How many more events the queue holds now.
    std::int64_t Persist(std::vector<Pending> pending);
    std::string Body(const Pending& event) const;
    // Sends batches until the queue is empty; false when one was kept for later.
    bool SendAll(std::optional<std::chrono::steady_clock::time_point> deadline);
    Outcome Upload(const std::vector<std::string>& bodies, std::chrono::milliseconds timeout);
    bool CanSend() const;

    const ClientSettings _settings;
    const Device _device;

    // Main thread.
    bool _logging = false;
    InhouseSession _session;
    std::vector<Engine::Rx::Subscription> _subscriptions;
    NextFrame _nextFrame;
    // The workers' log lines come back through it.
    Engine::HandBackQueue _handBacks;

    // Shared with the worker.
    mutable std::mutex _mutex;
    std::condition_variable _wakeWriter;
    std::condition_variable _wakeSender;
    std::condition_variable _senderDone;
    std::vector<Pending> _inbox;
    std::vector<LogLine> _notes;
    bool _flushRequested = false;
    bool _stop = false;
    // The end of the last uploads' time, once stopping.
    std::chrono::steady_clock::time_point _stopDeadline{};
    bool _opened = false;
    std::uint64_t _logged = 0;    // events handed in
    std::uint64_t _persisted = 0; // of them, those the writer is done with
    std::uint64_t _flushAfter = 0;
    bool _writerDone = false;
    bool _finished = false;
    std::atomic<bool> _cancelUploads{false};
    std::atomic<std::int64_t> _stored{0};
    std::size_t _storing = 0; // taken by the writer, not yet stored

    // Set by Init before the worker starts, then only read.
    std::string _serverUrl;

    // The queue, used by both workers in turn.
    std::mutex _storeMutex;
    std::unique_ptr<EventQueueStore> _store;
    // Set by the writer before the sender starts its work.
    std::string _deviceId;
    // The sender's own.
    std::size_t _batchLimit = 0;
    bool _reportedUnreachable = false;

    std::thread _writer;
    std::thread _sender;
};

} // namespace Platform
