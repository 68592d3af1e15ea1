/*
 * Stores analytics events in an on-device queue and uploads them in batches from a worker thread.
 * LogEvent passes through the session to Queue, which stores the event and wakes SenderLoop;
 * SendAll then reads the oldest rows, uploads them and removes them once the outcome is settled.
 * One mutex guards the counters, flags and notes that both threads use, and it is released during
 * uploads. The worker hands its log lines back through _handBacks. Init starts the thread and the
 * destructor ends it after a last, time-limited upload.
 */
#include "platform/DesktopAmplitudeClient.h"

#include "engine/rx/FrameStreams.h"
#include "platform/HttpService.h"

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

// Events the session produces come back through Queue, so session events and logged events take
// the same path.
DesktopAmplitudeClient::DesktopAmplitudeClient(ClientSettings settings)
    : _settings(std::move(settings)), _device(ReadDevice()),
      _session(_settings.sessionTimeout, _settings.deviceClock, [this](InhouseEvents::Event event) { Queue(event); }),
      _queue(_settings, [this](Engine::LogLevel level, std::string text) { Write({level, std::move(text)}); })
{
    // A limit of at least one lets each pass take a row. SendAll may lower it later.
    _batchLimit = std::max<std::size_t>(1, _settings.batchSize);
}

DesktopAmplitudeClient::~DesktopAmplitudeClient()
{
    // Pause notifications stop first, so none arrives during the teardown. The session ends before
    // _stop is set, so an event it queues can still join the last upload.
    _subscriptions.clear();
    if (_session.started()) {
        _session.End();
        {
            std::unique_lock lock(_mutex);
            _stop = true;
            _stopDeadline = Clock::now() + _settings.shutdownFlush;
            _wakeSender.notify_one();
            // An upload still running past the last uploads' time is cut short.
            _senderDone.wait_until(lock, _stopDeadline, [this] { return _finished; });
        }
        // Raised only after the wait, so the last uploads get their full time. The join must
        // follow, because the thread uses this object's members.
        _cancelUploads = true;
        _sender.join();
        // Writes notes whose frame will no longer come. The thread has ended, so no more can be
        // added, and the queue can be closed.
        WriteNotes();
        _queue.Close();
    }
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
        // The variables are tried in their POSIX order of precedence, and an empty one counts as
        // unset.
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        const std::string locale = value;
        // These locales name no language. The search stops here because a variable that is set
        // overrides the ones after it.
        if (locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX")
            break;
        // The encoding or modifier is cut off first: "sr_RS@latin" becomes "sr_RS", then "sr" and
        // "RS". A plain "eo" has no separator, so it is all language and the country stays empty.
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

// If the session declines to start, no subscription or thread is created.
void DesktopAmplitudeClient::Init(const std::string& serverUrl, const std::string& apiKey)
{
    if (!_session.Start(serverUrl, apiKey, _settings.endpointOverride))
        return;
    // Opened by the first event, or now: the sender finds it open.
    _queue.Open();
    // Taken from the session, which was also given the override, and set before the thread starts
    // because the sender reads it without the lock.
    _serverUrl = _session.serverUrl();
    _subscriptions.push_back(Engine::Rx::FrameStreams::EveryApplicationPause().Subscribe([this](const bool& paused) { OnPause(paused); }));
    _sender = std::thread([this] { SenderLoop(); });
}

void DesktopAmplitudeClient::LogEvent(const std::string& eventType, nlohmann::ordered_json properties)
{
    _session.Log(eventType, std::move(properties));
}

// The event is stored before it is counted, so a sender that sees the new count finds the row. An
// event that could not be stored wakes nobody.
void DesktopAmplitudeClient::Queue(const InhouseEvents::Event& event)
{
    if (!_queue.Store(event, _device))
        return;
    {
        std::lock_guard lock(_mutex);
        ++_appended;
    }
    _wakeSender.notify_one();
}

std::size_t DesktopAmplitudeClient::QueuedEventCount() const { return static_cast<std::size_t>(_queue.Count()); }

void DesktopAmplitudeClient::OnPause(bool paused)
{
    _session.OnPause(paused);
    // In the next frame, so the events the game reports on pausing go with this upload.
    if (paused)
        _nextFrame.Post([this] { RequestFlush(); });
}

// Only raises a flag, so the caller does not wait for the network.
void DesktopAmplitudeClient::RequestFlush()
{
    {
        std::lock_guard lock(_mutex);
        _flushRequested = true;
    }
    _wakeSender.notify_one();
}

void DesktopAmplitudeClient::Write(const LogLine& line) const
{
    // Info lines need logging switched on; warnings and errors are written regardless.
    if (line.level != Engine::LogLevel::Info || _logging)
        Engine::Logger::Write(line.level, line.text);
}

void DesktopAmplitudeClient::WriteNotes()
{
    std::vector<LogLine> notes;
    {
        std::lock_guard lock(_mutex);
        // Swapping the list out keeps the lock short, so the worker can add notes while these are
        // being written.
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
        // Only a note that finds the list empty posts a hand-back: three quick notes cause one
        // post.
        first = _notes.empty();
        _notes.push_back({level, std::move(text)});
    }
    // Notes that come while the first waits for its frame go with it.
    if (first)
        _handBacks.Post([this] { WriteNotes(); });
}

bool DesktopAmplitudeClient::CanSend() const { return _serverUrl.rfind("https://", 0) == 0; }

// Holds the lock while deciding and waiting, and releases it for queue checks and uploads after
// each wake.
void DesktopAmplitudeClient::SenderLoop()
{
    if (_serverUrl.empty())
        Note(Engine::LogLevel::Info, "[Inhouse] No collection address: events are kept on the device");
    else if (!CanSend())
        Note(Engine::LogLevel::Error, "[Inhouse] The collection address must be an https:// address; events are kept on the device");
    std::unique_lock lock(_mutex);

    // Events left by an earlier run are overdue.
    bool due = _queue.HeldEarlierEvents();
    // When the oldest unsent event of this run was stored; never: none waits.
    constexpr Clock::time_point kNever = Clock::time_point::max();
    Clock::time_point firstQueued = due ? Clock::now() : kNever;
    int failures = 0;
    Clock::time_point nextAttempt{};
    std::uint64_t seen = 0; // events appended this run that the loop has looked at
    // Decided once. When false, no deadline is ever set and the thread just sleeps between wakes
    // until it is told to stop.
    const bool canSend = CanSend() && _queue.IsOpen();

    while (true) {
        // A pending retry takes precedence over overdue events, and those over the flush interval.
        // With no deadline, only a wake ends the wait.
        std::optional<Clock::time_point> deadline;
        if (canSend && _queue.Count() > 0) {
            if (failures > 0)
                deadline = nextAttempt;
            else if (due)
                deadline = Clock::now();
            else if (firstQueued != kNever)
                deadline = firstQueued + _settings.flushInterval;
        }
        // Comparing counts catches events added during an upload, when no one was waiting for the
        // signal.
        const auto woken = [&] { return _stop || _flushRequested || _appended != seen; };
        if (deadline)
            _wakeSender.wait_until(lock, *deadline, woken);
        else
            _wakeSender.wait(lock, woken);
        if (_flushRequested) {
            // Everything logged before the flush was asked for is stored already.
            due = true;
            _flushRequested = false;
        }
        seen = _appended;
        if (_stop) {
            // Copied while the lock is held. The final upload ignores any retry delay, since this
            // run gets no later chance.
            const Clock::time_point stopDeadline = _stopDeadline;
            lock.unlock();
            if (canSend && _queue.Count() > 0)
                SendAll(stopDeadline);
            lock.lock();
            _finished = true;
            _senderDone.notify_one();
            return;
        }
        lock.unlock();

        const Clock::time_point now = Clock::now();
        const std::int64_t stored = _queue.Count();
        if (stored > 0 && firstQueued == kNever)
            firstQueued = now;
        // With a limit of 10, the tenth stored event triggers an upload at once, while three
        // events wait out the flush interval. Neither gets past a pending retry time.
        const bool batchFull = stored >= static_cast<std::int64_t>(_batchLimit);
        const bool waitedEnough = firstQueued != kNever && now - firstQueued >= _settings.flushInterval;
        if (canSend && stored > 0 && now >= nextAttempt && (due || batchFull || waitedEnough)) {
            if (SendAll(std::nullopt)) {
                failures = 0;
                due = false;
                // Events may have arrived during the upload; their interval starts now.
                firstQueued = _queue.Count() > 0 ? Clock::now() : kNever;
            } else {
                ++failures;
                // With a minimum of 1000 ms the delays run 1000, 2000, 4000 and so on up to
                // retryMax. The cap of 20 keeps the shift bounded however long the failures last.
                const std::chrono::milliseconds doubled(_settings.retryMin.count() << std::min(failures - 1, 20));
                nextAttempt = Clock::now() + std::min(_settings.retryMax, doubled);
                due = true;
            }
        }
        lock.lock();
    }
}

// Returns true when nothing is left to send and false when the rest must wait. Without a deadline
// only the request timeout applies.
bool DesktopAmplitudeClient::SendAll(std::optional<Clock::time_point> deadline)
{
    while (_queue.Count() > 0) {
        std::chrono::milliseconds timeout = _settings.requestTimeout;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            // With a 10-second request timeout and 3 seconds left, the request gets 3.
            timeout = std::min(timeout, left);
        }
        const std::vector<EventQueueStore::Row> rows = _queue.Oldest(_batchLimit);
        if (rows.empty())
            return true;
        std::vector<std::string> bodies;
        bodies.reserve(rows.size());
        for (const auto& row : rows)
            bodies.push_back(row.body);
        const Outcome outcome = Upload(bodies, timeout);
        if (outcome == Outcome::Kept)
            return false;
        // Nothing is removed, so the same events go again in smaller batches: 10 rows, then 5, 2
        // and 1. The lower limit stays for later uploads.
        if (outcome == Outcome::TooLarge && rows.size() > 1) {
            _batchLimit = std::max<std::size_t>(1, rows.size() / 2);
            continue;
        }
        // A single event that is still too large is reported and then removed below, or it would
        // block everything behind it.
        if (outcome == Outcome::TooLarge)
            Note(Engine::LogLevel::Error, InhouseEvents::TooLarge(rows.front().body));
        std::string why;
        // Removal goes by the last uploaded id, so a failure here leaves the rows queued and makes
        // the caller retry later.
        if (!_queue.RemoveUpTo(rows.back().id, why)) {
            Note(Engine::LogLevel::Error, "[Inhouse] Sent events could not be taken off the queue (" + why + "); they will be sent again");
            return false;
        }
    }
    return true;
}

DesktopAmplitudeClient::Outcome DesktopAmplitudeClient::Upload(const std::vector<std::string>& bodies, std::chrono::milliseconds timeout)
{
    HttpRequest request = InhouseEvents::Upload(_serverUrl, _session.apiKey(), bodies, timeout);
    request.caFile = _settings.caFile;
    request.cancel = &_cancelUploads;
    const HttpResponse response = HttpService::Exchange(request);
    // A response that did arrive is still judged during shutdown, so a delivered batch can be
    // taken off the queue.
    if (!response.received && _cancelUploads)
        return Outcome::Kept; // cut short at the end of the run: they go next time
    return InhouseEvents::Judge(response, bodies.size(), _session.apiKey(), _reportedUnreachable,
                                [this](Engine::LogLevel level, std::string text) { Note(level, std::move(text)); });
}

} // namespace Platform
