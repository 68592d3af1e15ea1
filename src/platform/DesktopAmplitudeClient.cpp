#include "platform/DesktopAmplitudeClient.h"

#include "engine/rx/FrameStreams.h"
#include "platform/EventQueueStore.h"
#include "platform/HttpService.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long the writer lets events gather before storing them: an event is on disk within this, and a commit.
constexpr std::chrono::milliseconds kGatherTime{2};

} // namespace

std::shared_ptr<IAmplitudeClient> IAmplitudeClient::ForThisDevice(ClientSettings settings)
{
    return std::make_shared<DesktopAmplitudeClient>(std::move(settings));
}

DesktopAmplitudeClient::DesktopAmplitudeClient(ClientSettings settings)
    : _settings(std::move(settings)), _device(ReadDevice()), _session(_settings.sessionTimeout, [this](Pending event) { Queue(std::move(event)); })
{
    _batchLimit = std::max<std::size_t>(1, _settings.batchSize);
}

DesktopAmplitudeClient::~DesktopAmplitudeClient()
{
    _subscriptions.clear();
    if (_session.started()) {
        _session.End();
        {
            std::unique_lock lock(_mutex);
            _stop = true;
            _stopDeadline = Clock::now() + _settings.shutdownFlush;
            _wakeWriter.notify_one();
            _wakeSender.notify_one();
            // An upload still running past the last uploads' time is cut short.
            _senderDone.wait_until(lock, _stopDeadline, [this] { return _finished; });
        }
        _cancelUploads = true;
        _writer.join();
        _sender.join();
        WriteNotes();
    }
}

DesktopAmplitudeClient::Device DesktopAmplitudeClient::ReadDevice()
{
    Device device;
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
    _serverUrl = _session.serverUrl();
    _subscriptions.push_back(Engine::Rx::FrameStreams::EveryApplicationPause().Subscribe([this](const bool& paused) { OnPause(paused); }));
    _writer = std::thread([this] { WriterLoop(); });
    _sender = std::thread([this] { SenderLoop(); });
}

void DesktopAmplitudeClient::LogEvent(const std::string& eventType, nlohmann::ordered_json properties)
{
    _session.Log(eventType, std::move(properties));
}

void DesktopAmplitudeClient::Queue(Pending event)
{
    bool first = false;
    {
        std::lock_guard lock(_mutex);
        first = _inbox.empty();
        _inbox.push_back(std::move(event));
        ++_logged;
    }
    // Waking the writer costs the frame a system call; it was woken for the first event of a batch already.
    if (first)
        _wakeWriter.notify_one();
}

std::size_t DesktopAmplitudeClient::QueuedEventCount() const
{
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(_stored.load()) + _storing + _inbox.size();
}

void DesktopAmplitudeClient::OnPause(bool paused)
{
    _session.OnPause(paused);
    // In the next frame, so the events the game reports on pausing go with this upload.
    if (paused)
        _nextFrame.Post([this] { RequestFlush(); });
}

void DesktopAmplitudeClient::RequestFlush()
{
    {
        std::lock_guard lock(_mutex);
        _flushRequested = true;
        _flushAfter = _logged;
    }
    _wakeSender.notify_one();
}

void DesktopAmplitudeClient::WriteNotes()
{
    std::vector<LogLine> notes;
    {
        std::lock_guard lock(_mutex);
        notes.swap(_notes);
    }
    for (const auto& note : notes)
        if (note.level != Engine::LogLevel::Info || _logging)
            Engine::Logger::Write(note.level, note.text);
}

// --- the worker threads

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

void DesktopAmplitudeClient::WriterLoop()
{
    {
        std::string note;
        std::lock_guard store(_storeMutex);
        _store = EventQueueStore::Open(_settings.queueFile, note);
        if (!note.empty())
            Note(Engine::LogLevel::Error, "[Inhouse] " + note);
        if (_store) {
            _deviceId = _store->Meta(InhouseEvents::kDeviceIdKey).value_or("");
            if (_deviceId.empty()) {
                _deviceId = InhouseEvents::NewUuid();
                _store->SetMeta(InhouseEvents::kDeviceIdKey, _deviceId);
            }
            _stored = _store->Count();
        }
    }
    std::unique_lock lock(_mutex);
    _opened = true;
    _wakeSender.notify_one();
    while (true) {
        _wakeWriter.wait(lock, [this] { return _stop || !_inbox.empty(); });
        // The events of the same moment go in one transaction, and wake this thread once.
        if (!_stop)
            _wakeWriter.wait_for(lock, kGatherTime, [this] { return _stop; });
        std::vector<Pending> arrived;
        arrived.swap(_inbox);
        const std::size_t count = arrived.size();
        _storing = count;
        lock.unlock();
        // Uploads never hold this up: an event is on disk as soon as it can be.
        const std::int64_t stored = count > 0 ? Persist(std::move(arrived)) : 0;
        lock.lock();
        _stored += stored;
        _storing = 0;
        _persisted += count;
        _wakeSender.notify_one();
        if (_stop && _inbox.empty()) {
            _writerDone = true;
            _wakeSender.notify_one();
            return;
        }
    }
}

void DesktopAmplitudeClient::SenderLoop()
{
    std::unique_lock lock(_mutex);
    _wakeSender.wait(lock, [this] { return _opened; });
    lock.unlock();
    if (_serverUrl.empty())
        Note(Engine::LogLevel::Info, "[Inhouse] No collection address: events are kept on the device");
    else if (!CanSend())
        Note(Engine::LogLevel::Error, "[Inhouse] The collection address must be an https:// address; events are kept on the device");
    lock.lock();

    // Events left by an earlier run are overdue.
    bool due = _stored > 0;
    // When the oldest unsent event of this run was stored; never: none waits.
    constexpr Clock::time_point kNever = Clock::time_point::max();
    Clock::time_point firstQueued = due ? Clock::now() : kNever;
    int failures = 0;
    Clock::time_point nextAttempt{};
    std::uint64_t seen = _persisted;
    const bool canSend = CanSend() && _store;

    while (true) {
        std::optional<Clock::time_point> deadline;
        if (canSend && _stored > 0) {
            if (failures > 0)
                deadline = nextAttempt;
            else if (due)
                deadline = Clock::now();
            else if (firstQueued != kNever)
                deadline = firstQueued + _settings.flushInterval;
        }
        const auto woken = [&] { return _stop || _flushRequested || _persisted != seen; };
        if (deadline)
            _wakeSender.wait_until(lock, *deadline, woken);
        else
            _wakeSender.wait(lock, woken);
        if (_flushRequested) {
            // A flush takes everything logged before it was asked for.
            _wakeSender.wait(lock, [this] { return _stop || _persisted >= _flushAfter; });
            due = true;
            _flushRequested = false;
        }
        seen = _persisted;
        if (_stop) {
            // The last uploads, once everything logged is on disk.
            _wakeSender.wait(lock, [this] { return _writerDone; });
            const Clock::time_point stopDeadline = _stopDeadline;
            lock.unlock();
            if (canSend && _stored > 0)
                SendAll(stopDeadline);
            lock.lock();
            _finished = true;
            _senderDone.notify_one();
            return;
        }
        lock.unlock();

        const Clock::time_point now = Clock::now();
        if (_stored > 0 && firstQueued == kNever)
            firstQueued = now;
        const bool batchFull = _stored >= static_cast<std::int64_t>(_batchLimit);
        const bool waitedEnough = firstQueued != kNever && now - firstQueued >= _settings.flushInterval;
        if (canSend && _stored > 0 && now >= nextAttempt && (due || batchFull || waitedEnough)) {
            if (SendAll(std::nullopt)) {
                failures = 0;
                due = false;
                firstQueued = _stored > 0 ? Clock::now() : kNever;
            } else {
                ++failures;
                const std::chrono::milliseconds doubled(_settings.retryMin.count() << std::min(failures - 1, 20));
                nextAttempt = Clock::now() + std::min(_settings.retryMax, doubled);
                due = true;
            }
        }
        lock.lock();
    }
}

std::int64_t DesktopAmplitudeClient::Persist(std::vector<Pending> pending)
{
    if (!_store)
        return 0;
    std::vector<std::string> bodies;
    bodies.reserve(pending.size());
    for (const Pending& event : pending)
        bodies.push_back(Body(event));
    std::string why;
    std::lock_guard store(_storeMutex);
    if (!_store->Append(bodies, why)) {
        Note(Engine::LogLevel::Error, "[Inhouse] " + InhouseEvents::Events(bodies.size()) + " could not be stored (" + why + ") and are lost");
        return 0;
    }
    const auto added = static_cast<std::int64_t>(bodies.size());
    const std::int64_t excess = _stored + added - static_cast<std::int64_t>(_settings.maxQueuedEvents);
    const std::optional<std::int64_t> dropped = excess > 0 ? _store->DropOldest(excess, why) : std::nullopt;
    if (dropped && *dropped > 0)
        Note(Engine::LogLevel::Warning, "[Inhouse] More than " + InhouseEvents::Events(_settings.maxQueuedEvents) + " wait to be sent; the oldest " +
                                            InhouseEvents::Events(static_cast<std::size_t>(*dropped)) + " made room");
    return added - dropped.value_or(0);
}

std::string DesktopAmplitudeClient::Body(const Pending& event) const { return InhouseEvents::Body(event, _deviceId, _device); }

bool DesktopAmplitudeClient::SendAll(std::optional<Clock::time_point> deadline)
{
    while (_stored > 0) {
        std::chrono::milliseconds timeout = _settings.requestTimeout;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            timeout = std::min(timeout, left);
        }
        std::vector<EventQueueStore::Row> rows;
        {
            std::lock_guard store(_storeMutex);
            rows = _store->Oldest(_batchLimit);
        }
        if (rows.empty())
            return true;
        std::vector<std::string> bodies;
        bodies.reserve(rows.size());
        for (const auto& row : rows)
            bodies.push_back(row.body);
        const Outcome outcome = Upload(bodies, timeout);
        if (outcome == Outcome::Kept)
            return false;
        if (outcome == Outcome::TooLarge && rows.size() > 1) {
            _batchLimit = std::max<std::size_t>(1, rows.size() / 2);
            continue;
        }
        if (outcome == Outcome::TooLarge) {
            const nlohmann::json event = nlohmann::json::parse(rows.front().body, nullptr, false);
            const std::string type = event.is_object() ? event.value("event_type", "?") : "?";
            Note(Engine::LogLevel::Error, "[Inhouse] An event of type " + type + " is too large for the collection endpoint; it is dropped");
        }
        std::string why;
        std::lock_guard store(_storeMutex);
        const std::optional<std::int64_t> removed = _store->RemoveUpTo(rows.back().id, why);
        if (!removed) {
            Note(Engine::LogLevel::Error, "[Inhouse] Sent events could not be taken off the queue (" + why + "); they will be sent again");
            return false;
        }
        _stored -= *removed;
    }
    return true;
}

DesktopAmplitudeClient::Outcome DesktopAmplitudeClient::Upload(const std::vector<std::string>& bodies, std::chrono::milliseconds timeout)
{
    HttpRequest request = InhouseEvents::Upload(_serverUrl, _session.apiKey(), bodies, timeout);
    request.caFile = _settings.caFile;
    request.cancel = &_cancelUploads;
    const HttpResponse response = HttpService::Exchange(request);
    if (!response.received && _cancelUploads)
        return Outcome::Kept; // cut short at the end of the run: they go next time
    return InhouseEvents::Judge(response, bodies.size(), _session.apiKey(), _reportedUnreachable,
                                [this](Engine::LogLevel level, std::string text) { Note(level, std::move(text)); });
}

} // namespace Platform
