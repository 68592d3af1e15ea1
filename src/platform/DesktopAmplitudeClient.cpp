#include "platform/DesktopAmplitudeClient.h"

#include "engine/JsonReader.h"
#include "engine/rx/FrameStreams.h"
#include "platform/Crypto.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kDeviceIdKey = "device_id";
// A refusal's reply is quoted in the log up to this length.
constexpr std::size_t kQuotedReplyLength = 200;

// A random (version 4) UUID; empty without a random source.
std::string NewUuid()
{
    auto bytes = Crypto::RandomBytes(16);
    if (!bytes)
        return {};
    (*bytes)[6] = static_cast<std::uint8_t>(0x40 | ((*bytes)[6] & 0x0F));
    (*bytes)[8] = static_cast<std::uint8_t>(0x80 | ((*bytes)[8] & 0x3F));
    char text[37];
    const auto& b = *bytes;
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1], b[2], b[3], b[4], b[5],
                  b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

bool Disabled(const IAmplitudeClient::TrackingOptions& options, const char* name)
{
    const auto found = options.find(name);
    return found != options.end() && found->second;
}

// The endpoint's reply as a log line quotes it, without the key should the endpoint repeat it.
std::string Quoted(std::string reply, const std::string& key)
{
    if (!key.empty())
        for (std::size_t at = reply.find(key); at != std::string::npos; at = reply.find(key, at))
            reply.replace(at, key.size(), "***");
    return Engine::Logger::Quoted(reply, kQuotedReplyLength);
}

std::string Events(std::size_t count) { return std::to_string(count) + (count == 1 ? " event" : " events"); }

} // namespace

std::shared_ptr<IAmplitudeClient> IAmplitudeClient::ForThisDevice(ClientSettings settings)
{
    return std::make_shared<DesktopAmplitudeClient>(std::move(settings));
}

DesktopAmplitudeClient::DesktopAmplitudeClient(ClientSettings settings) : _settings(std::move(settings)), _device(ReadDevice())
{
    _batchLimit = std::max<std::size_t>(1, _settings.batchSize);
}

DesktopAmplitudeClient::~DesktopAmplitudeClient()
{
    _subscriptions.clear();
    if (!_started)
        return;
    if (_trackSessions)
        Queue("session_end", nlohmann::ordered_json::object(), NowMs(), _sessionId);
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
    if (_store && _store->InMemory() && !_settings.queueFile.empty() && _store->Count() > 0)
        Write({Engine::LogLevel::Warning, "[Inhouse] " + Events(static_cast<std::size_t>(_store->Count())) +
                                              " kept in memory end with the run unsent"});
}

std::int64_t DesktopAmplitudeClient::NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

DesktopAmplitudeClient::Device DesktopAmplitudeClient::ReadDevice()
{
    Device device;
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

void DesktopAmplitudeClient::SetTrackingOptions(const TrackingOptions& options)
{
    _tracking = std::make_shared<TrackingOptions>(options);
}

void DesktopAmplitudeClient::Init(const std::string& serverUrl, const std::string& apiKey)
{
    if (_started) {
        Engine::Logger::Warning("[Inhouse] The client is already started");
        return;
    }
    _started = true;
    _serverUrl = _settings.endpointOverride.empty() ? serverUrl : _settings.endpointOverride;
    _apiKey = apiKey;
    _sessionId = NowMs();
    OpenStore();
    if (_trackSessions)
        Queue("session_start", nlohmann::ordered_json::object(), _sessionId, _sessionId);
    _subscriptions.push_back(Engine::Rx::FrameStreams::EveryApplicationPause().Subscribe([this](const bool& paused) { OnPause(paused); }));
    if (_serverUrl.empty()) {
        Write({Engine::LogLevel::Info, "[Inhouse] No collection address: events are kept on the device"});
        return;
    }
    if (!CanSend()) {
        Write({Engine::LogLevel::Error, "[Inhouse] The collection address must be an https:// address; events are kept on the device"});
        return;
    }
    if (!_store || !(_http = HttpService::Of()))
        return;
    _jobs = std::make_unique<WorkerThread::Jobs>(WorkerThread::Shared());
    // Events left by an earlier run are overdue.
    _jobs->Post([this] {
        _due = _leftByEarlierRun;
        Consider();
    });
}

void DesktopAmplitudeClient::OpenStore()
{
    std::string note;
    const EventQueueStore::Limits limits{static_cast<std::int64_t>(_settings.maxQueuedEvents),
                                         static_cast<std::int64_t>(_settings.maxQueuedBytes)};
    _store = EventQueueStore::Open(_settings.queueFile, limits, note);
    if (!note.empty())
        Write({Engine::LogLevel::Error, "[Inhouse] " + note});
    if (!_store)
        return;
    if (_store->OutOfSpace())
        GiveUpSpace();
    _deviceId = _store->Meta(kDeviceIdKey).value_or("");
    if (_deviceId.empty()) {
        _deviceId = NewUuid();
        _store->SetMeta(kDeviceIdKey, _deviceId);
    }
    _stored = _store->Count();
    _leftByEarlierRun = _stored > 0;
}

void DesktopAmplitudeClient::LogEvent(const std::string& eventType, nlohmann::ordered_json properties)
{
    Queue(eventType, std::move(properties), NowMs(), _sessionId);
}

void DesktopAmplitudeClient::Queue(const std::string& type, nlohmann::ordered_json properties, std::int64_t time, std::int64_t sessionId)
{
    if (!_store)
        return;
    const std::vector<std::string> bodies = {Body({type, std::move(properties), time, sessionId, _tracking})};
    std::string why;
    std::int64_t madeRoom = 0;
    bool stored = false;
    std::string replaced;
    {
        std::lock_guard store(_storeMutex);
        stored = _store->Append(bodies, why, &madeRoom);
        if (!stored && _store->OutOfSpace() && GiveUpSpace())
            stored = _store->Append(bodies, why, &madeRoom);
        _stored = _store->Count();
        replaced = _store->TakeNote();
    }
    if (!replaced.empty())
        Write({Engine::LogLevel::Error, "[Inhouse] " + replaced});
    // Faults that persist are told when they start and when they end, not at every event.
    if (!stored) {
        if (_lost == 0)
            Write({Engine::LogLevel::Error, "[Inhouse] Events cannot be stored (" + why + "); they are lost until storing works again"});
        _lost += bodies.size();
        return;
    }
    if (_lost > 0)
        Write({Engine::LogLevel::Info, "[Inhouse] Events are stored again; the " + Events(_lost) + " before could not be and are lost"});
    _lost = 0;
    if (madeRoom > 0 && _madeRoom == 0)
        Write({Engine::LogLevel::Warning, "[Inhouse] More than " + Events(_settings.maxQueuedEvents) + " or " +
                                              std::to_string(_settings.maxQueuedBytes) +
                                              " bytes wait to be sent; the oldest make room for the newest from now on"});
    if (madeRoom == 0 && _madeRoom > 0)
        Write({Engine::LogLevel::Info, "[Inhouse] The queue is within its limits again; the oldest " + Events(_madeRoom) + " made room"});
    _madeRoom = madeRoom > 0 ? _madeRoom + static_cast<std::size_t>(madeRoom) : 0;
    if (_jobs)
        _jobs->Post([this] { Consider(); });
}

bool DesktopAmplitudeClient::GiveUpDiskSpace()
{
    if (!_store)
        return false;
    std::lock_guard store(_storeMutex);
    return GiveUpSpace();
}

bool DesktopAmplitudeClient::GiveUpSpace()
{
    std::string why;
    if (!_store->MoveToMemory(why))
        return false;
    const std::string held = Events(static_cast<std::size_t>(_store->Count()));
    Write({Engine::LogLevel::Warning, "[Inhouse] The disk is full: " + _settings.queueFile.string() +
                                          " is removed to give its room to the player's progress; its " + held +
                                          " and the rest of the run's are kept in memory"});
    return true;
}

std::size_t DesktopAmplitudeClient::QueuedEventCount() const { return static_cast<std::size_t>(_stored.load()); }

void DesktopAmplitudeClient::OnPause(bool paused)
{
    const std::int64_t now = NowMs();
    if (paused) {
        _pausedAt = now;
        // In the next frame, so the events the game reports on pausing go with this upload.
        _nextFrame.Post([this] { RequestFlush(); });
        return;
    }
    if (_pausedAt != 0 && now - _pausedAt >= _settings.sessionTimeout.count()) {
        if (_trackSessions)
            Queue("session_end", nlohmann::ordered_json::object(), _pausedAt, _sessionId);
        // Ids are start times in milliseconds, and each session has its own.
        _sessionId = std::max(now, _sessionId + 1);
        if (_trackSessions)
            Queue("session_start", nlohmann::ordered_json::object(), _sessionId, _sessionId);
    }
    _pausedAt = 0;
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
    if (_stored > 0 && _firstQueued == Clock::time_point::max())
        _firstQueued = now;
    const bool batchFull = _stored >= static_cast<std::int64_t>(_batchLimit);
    const bool waitedEnough = _firstQueued != Clock::time_point::max() && now - _firstQueued >= _settings.flushInterval;
    if (_stored > 0 && now >= _nextAttempt && (_due || batchFull || waitedEnough)) {
        _uploading = true;
        SendBatch(std::nullopt);
        return;
    }
    WaitForNextAttempt();
}

void DesktopAmplitudeClient::WaitForNextAttempt()
{
    const std::uint64_t timer = ++_timer;
    if (_stored == 0)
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
    std::vector<EventQueueStore::Row> rows;
    std::string replaced;
    {
        std::lock_guard store(_storeMutex);
        rows = _store->Oldest(_batchLimit);
        _stored = _store->Count();
        replaced = _store->TakeNote();
    }
    if (!replaced.empty())
        Note(Engine::LogLevel::Error, "[Inhouse] " + replaced);
    if (rows.empty()) {
        Sent(true);
        return;
    }
    std::string body = "{\"api_key\":" + nlohmann::json(_apiKey).dump() + ",\"events\":[";
    for (std::size_t i = 0; i < rows.size(); ++i)
        body += (i ? "," : "") + rows[i].body;
    body += "],\"client_upload_time\":" + std::to_string(NowMs()) + "}";

    HttpRequest request;
    request.method = "POST";
    request.url = _serverUrl;
    request.headers = {"Content-Type: application/json", "Accept: application/json"};
    request.body = std::move(body);
    request.timeout = timeout;
    request.caFile = _settings.caFile;
    request.httpsOnly = true;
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
    const Outcome outcome = OutcomeOf(response, rows.size());
    if (outcome == Outcome::Kept) {
        Sent(false);
        return;
    }
    if (outcome == Outcome::TooLarge && rows.size() > 1) {
        _batchLimit = std::max<std::size_t>(1, rows.size() / 2);
        SendBatch(deadline);
        return;
    }
    if (outcome == Outcome::TooLarge) {
        const nlohmann::json event = nlohmann::json::parse(rows.front().body, nullptr, false);
        const std::string type = event.is_object() ? event.value("event_type", "?") : "?";
        Note(Engine::LogLevel::Error, "[Inhouse] An event of type " + type + " is too large for the collection endpoint; it is dropped");
    }
    std::string why, replaced;
    std::optional<std::int64_t> removed;
    {
        std::lock_guard store(_storeMutex);
        removed = _store->RemoveUpTo(rows.back().id, why);
        _stored = _store->Count();
        replaced = _store->TakeNote();
    }
    if (!replaced.empty())
        Note(Engine::LogLevel::Error, "[Inhouse] " + replaced);
    if (!removed) {
        Note(Engine::LogLevel::Error, "[Inhouse] Sent events could not be taken off the queue (" + why + "); they will be sent again");
        Sent(false);
        return;
    }
    SendBatch(deadline);
}

DesktopAmplitudeClient::Outcome DesktopAmplitudeClient::OutcomeOf(const HttpResponse& response, std::size_t events)
{
    const std::string count = Events(events);
    if (!response.received && _cancelUploads)
        return Outcome::Kept; // cut short at the end of the run: they go next time
    if (!response.received) {
        // Said once until the endpoint answers again: offline is a normal state.
        if (!_reportedUnreachable)
            Note(Engine::LogLevel::Warning, "[Inhouse] The collection endpoint cannot be reached (" + response.error + "); " + count + " kept");
        _reportedUnreachable = true;
        return Outcome::Kept;
    }
    _reportedUnreachable = false;
    const long status = response.status;
    if (status >= 200 && status < 300) {
        Note(Engine::LogLevel::Info, "[Inhouse] Sent " + count);
        return Outcome::Accepted;
    }
    if (status == 413)
        return Outcome::TooLarge;
    if (status >= 400 && status < 500 && status != 408 && status != 429) {
        Note(Engine::LogLevel::Error, "[Inhouse] The collection endpoint refused " + count + " (HTTP " + std::to_string(status) + ": " +
                                          Quoted(response.body, _apiKey) + "); they are dropped");
        return Outcome::Refused;
    }
    Note(Engine::LogLevel::Warning, "[Inhouse] The collection endpoint answered HTTP " + std::to_string(status) + "; " + count + " kept for a later try");
    return Outcome::Kept;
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
        _firstQueued = _stored > 0 ? Clock::now() : Clock::time_point::max();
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
    if (_stored == 0) {
        Sent(true);
        return;
    }
    _uploading = true;
    SendBatch(std::nullopt);
}

std::string DesktopAmplitudeClient::Body(const Logged& event) const
{
    const TrackingOptions& tracking = *event.tracking;
    nlohmann::ordered_json body{{"event_type", event.type},
                                {"event_properties", event.properties.is_object() ? event.properties : nlohmann::ordered_json::object()},
                                {"insert_id", NewUuid()},
                                {"time", event.time},
                                {"session_id", event.sessionId},
                                {"device_id", _deviceId},
                                {"platform", "Desktop"},
                                {"library", kLibrary}};
    for (const auto& [name, fact] : {std::pair{"os_name", &_device.osName}, {"os_version", &_device.osVersion}, {"language", &_device.language}})
        if (!fact->empty())
            body[name] = *fact;
    if (!Disabled(tracking, "disableCountry") && !_device.country.empty())
        body["country"] = _device.country;
    // "$remote": the endpoint may take the address the upload came from.
    if (!Disabled(tracking, "disableIPAddress"))
        body["ip"] = "$remote";
    body["tracking_options"] = tracking;
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Platform
