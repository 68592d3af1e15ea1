#include "platform/DesktopAmplitudeClient.h"

#include "engine/rx/FrameStreams.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

std::shared_ptr<IAmplitudeClient> IAmplitudeClient::ForThisDevice(ClientSettings settings)
{
    return std::make_shared<DesktopAmplitudeClient>(std::move(settings));
}

DesktopAmplitudeClient::DesktopAmplitudeClient(ClientSettings settings)
    : _settings(std::move(settings)), _device(ReadDevice()),
      _session(_settings.sessionTimeout, _settings.deviceClock, [this](InhouseEvents::Event event) { Queue(event); }),
      // What the queue tells while sending is handed back, as the sender's own lines are.
      _queue(_settings, [this](Engine::LogLevel level, std::string text) {
          if (_jobs && _jobs->worker().IsCurrent())
              Note(level, std::move(text));
          else
              Write({level, std::move(text)});
      })
{
    _batchLimit = std::max<std::size_t>(1, _settings.batchSize);
}

DesktopAmplitudeClient::~DesktopAmplitudeClient()
{
    _subscriptions.clear();
    if (!_session.started())
        return;
    _session.End();
    if (_jobs) {
        std::unique_lock lock(_mutex);
        _stopDeadline = Clock::now() + _settings.shutdownFlush;
        _jobs->Post([this] { Stop(); });
        // An upload still running past the last uploads' time is cut short, and then ends.
        _senderDone.wait_until(lock, _stopDeadline, [this] { return _finished; });
        _cancelUploads = true;
        _senderDone.wait(lock, [this] { return _finished; });
        lock.unlock();
        // Steps still waiting (timers) do nothing now.
        _jobs->Close();
    }
    WriteNotes();
    _queue.Close();
}

InhouseEvents::Device DesktopAmplitudeClient::ReadDevice()
{
    InhouseEvents::Device device;
    device.platform = "Desktop";
    utsname system{};
    if (uname(&system) == 0) {
        device.osName = system.sysname;
        device.osVersion = system.release;
    }
    // "de_DE.UTF-8": the language, then the country.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        const std::string locale = value;
        if (locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX")
            break;
        const std::size_t end = locale.find_first_of(".@");
        const std::string name = locale.substr(0, end);
        const std::size_t separator = name.find('_');
        device.language = name.substr(0, separator);
        if (separator != std::string::npos)
            device.country = name.substr(separator + 1);
        break;
    }
    return device;
}

void DesktopAmplitudeClient::Init(const std::string& serverUrl, const std::string& apiKey)
{
    if (!_session.Start(serverUrl, apiKey, _settings.endpointOverride))
        return;
    // Opened by the first event, or now: the sender finds it open.
    _queue.Open();
    _serverUrl = _session.serverUrl();
    _subscriptions.push_back(Engine::Rx::FrameStreams::EveryApplicationPause().Subscribe([this](const bool& paused) { OnPause(paused); }));
    if (_serverUrl.empty()) {
        Write({Engine::LogLevel::Info, "[Inhouse] No collection address: events are kept on the device"});
        return;
    }
    if (!CanSend()) {
        Write({Engine::LogLevel::Error, "[Inhouse] The collection address must be an https:// address; events are kept on the device"});
        return;
    }
    if (!_queue.IsOpen() || !(_http = HttpService::Of()))
        return;
    _jobs = std::make_unique<WorkerThread::Jobs>(WorkerThread::Shared());
    // Events left by an earlier run are overdue.
    _jobs->Post([this] {
        _due = _queue.HeldEarlierEvents();
        Consider();
    });
}

void DesktopAmplitudeClient::LogEvent(const std::string& eventType, nlohmann::ordered_json properties)
{
    _session.Log(eventType, std::move(properties));
}

void DesktopAmplitudeClient::Queue(const InhouseEvents::Event& event)
{
    if (_queue.Store(event, _device) && _jobs)
        _jobs->Post([this] { Consider(); });
}

std::size_t DesktopAmplitudeClient::QueuedEventCount() const { return static_cast<std::size_t>(_queue.Count()); }

void DesktopAmplitudeClient::OnPause(bool paused)
{
    _session.OnPause(paused);
    // In the next frame, so the events the game reports on pausing go with this upload.
    if (paused)
        _nextFrame.Post([this] { RequestFlush(); });
}

void DesktopAmplitudeClient::RequestFlush()
{
    // Everything logged before the flush was asked for is stored already.
    if (_jobs)
        _jobs->Post([this] {
            _due = true;
            Consider();
        });
}

void DesktopAmplitudeClient::Write(const LogLine& line) const
{
    if (line.level != Engine::LogLevel::Info || _logging)
        Engine::Logger::Write(line.level, line.text);
}

void DesktopAmplitudeClient::WriteNotes()
{
    std::vector<LogLine> notes;
    {
        std::lock_guard lock(_mutex);
        notes.swap(_notes);
    }
    for (const auto& note : notes)
        Write(note);
}

// --- the worker thread

void DesktopAmplitudeClient::Note(Engine::LogLevel level, std::string text)
{
    bool first = false;
    {
        std::lock_guard lock(_mutex);
        first = _notes.empty();
        _notes.push_back({level, std::move(text)});
    }
    // Notes that come while the first waits for its frame go with it.
    if (first)
        _handBacks.Post([this] { WriteNotes(); });
}

bool DesktopAmplitudeClient::CanSend() const { return _serverUrl.rfind("https://", 0) == 0; }

void DesktopAmplitudeClient::Consider()
{
    if (_uploading || _stopping)
        return;
    const Clock::time_point now = Clock::now();
    const std::int64_t stored = _queue.Count();
    if (stored > 0 && _firstQueued == Clock::time_point::max())
        _firstQueued = now;
    const bool batchFull = stored >= static_cast<std::int64_t>(_batchLimit);
    const bool waitedEnough = _firstQueued != Clock::time_point::max() && now - _firstQueued >= _settings.flushInterval;
    if (stored > 0 && now >= _nextAttempt && (_due || batchFull || waitedEnough)) {
        _uploading = true;
        SendBatch(std::nullopt);
        return;
    }
    WaitForNextAttempt();
}

void DesktopAmplitudeClient::WaitForNextAttempt()
{
    const std::uint64_t timer = ++_timer;
    if (_queue.Count() == 0)
        return; // the next event asks again
    const Clock::time_point at = _failures > 0 ? _nextAttempt
                                 : _due       ? Clock::now()
                                              : _firstQueued + _settings.flushInterval;
    _jobs->PostAt(at, [this, timer] {
        if (timer == _timer)
            Consider();
    });
}

void DesktopAmplitudeClient::SendBatch(std::optional<Clock::time_point> deadline)
{
    if (_stopping) {
        std::lock_guard lock(_mutex);
        deadline = _stopDeadline;
    }
    std::chrono::milliseconds timeout = _settings.requestTimeout;
    if (deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
        if (left.count() <= 0) {
            Sent(false);
            return;
        }
        timeout = std::min(timeout, left);
    }
    std::vector<EventQueueStore::Row> rows = _queue.Oldest(_batchLimit);
    if (rows.empty()) {
        Sent(true);
        return;
    }
    std::vector<std::string> bodies;
    bodies.reserve(rows.size());
    for (const auto& row : rows)
        bodies.push_back(row.body);
    HttpRequest request = InhouseEvents::Upload(_serverUrl, _session.apiKey(), bodies, timeout);
    request.caFile = _settings.caFile;
    request.cancel = &_cancelUploads;
    // The next batch may be minutes away: the endpoint need not hold a connection for it.
    request.closeConnection = true;
    // Every answer comes before the client closes: it waits for the last upload to end.
    _http->SendFromWorker(std::move(request), [this, rows = std::move(rows), deadline](const HttpResponse& response) {
        Uploaded(response, rows, deadline);
    });
}

void DesktopAmplitudeClient::Uploaded(const HttpResponse& response, const std::vector<EventQueueStore::Row>& rows,
                                      std::optional<Clock::time_point> deadline)
{
    // Cut short at the end of the run: they go next time.
    const Outcome outcome = !response.received && _cancelUploads
                                ? Outcome::Kept
                                : InhouseEvents::Judge(response, rows.size(), _session.apiKey(), _reportedUnreachable,
                                                       [this](Engine::LogLevel level, std::string text) { Note(level, std::move(text)); });
    if (outcome == Outcome::Kept) {
        Sent(false);
        return;
    }
    if (outcome == Outcome::TooLarge && rows.size() > 1) {
        _batchLimit = std::max<std::size_t>(1, rows.size() / 2);
        SendBatch(deadline);
        return;
    }
    if (outcome == Outcome::TooLarge)
        Note(Engine::LogLevel::Error, InhouseEvents::TooLarge(rows.front().body));
    std::string why;
    if (!_queue.RemoveUpTo(rows.back().id, why)) {
        Note(Engine::LogLevel::Error, "[Inhouse] Sent events could not be taken off the queue (" + why + "); they will be sent again");
        Sent(false);
        return;
    }
    SendBatch(deadline);
}

void DesktopAmplitudeClient::Sent(bool all)
{
    _uploading = false;
    if (_stopping) {
        std::lock_guard lock(_mutex);
        _finished = true;
        _senderDone.notify_one();
        return;
    }
    if (all) {
        _failures = 0;
        _due = false;
        _firstQueued = _queue.Count() > 0 ? Clock::now() : Clock::time_point::max();
    } else {
        ++_failures;
        const std::chrono::milliseconds doubled(_settings.retryMin.count() << std::min(_failures - 1, 20));
        _nextAttempt = Clock::now() + std::min(_settings.retryMax, doubled);
        _due = true;
    }
    WaitForNextAttempt();
}

void DesktopAmplitudeClient::Stop()
{
    _stopping = true;
    ++_timer;
    if (_uploading)
        return; // the batches under way go on, to the last uploads' time
    if (_queue.Count() == 0) {
        Sent(true);
        return;
    }
    _uploading = true;
    SendBatch(std::nullopt);
}

} // namespace Platform
