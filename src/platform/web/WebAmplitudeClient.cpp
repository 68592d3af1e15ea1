/*
 * Game events are stored in a queue and uploaded in batches, one at a time. The session passes
 * each event to Queue, which stores it and calls Consider; Init, a pause, the timer and Answered
 * call Consider too. Consider alone decides: it returns, sets the timer through WakeAt, or sends
 * the oldest rows. Answered then removes the batch, makes batches smaller or sets a later attempt,
 * and calls Consider again. _sending, _due, _firstQueuedMs and _nextAttemptMs carry the state
 * between these calls.
 */
#include "platform/web/WebAmplitudeClient.h"

#include "engine/rx/FrameStreams.h"

#include <emscripten.h>

#include <algorithm>

namespace Platform {

namespace {
// clang-format off
// "de-DE": the language, then the country.
EM_JS(char*, glyphica_browser_language, (), { return stringToNewUTF8(navigator.language || ""); });
// clang-format on
} // namespace

std::shared_ptr<IAmplitudeClient> IAmplitudeClient::ForThisDevice(ClientSettings settings)
{
    return std::make_shared<WebAmplitudeClient>(std::move(settings));
}

WebAmplitudeClient::WebAmplitudeClient(ClientSettings settings)
    : _settings(std::move(settings)), _device(ReadDevice()),
      _session(_settings.sessionTimeout, _settings.deviceClock, [this](InhouseEvents::Event event) { Queue(event); }),
      _queue(_settings, [this](Engine::LogLevel level, std::string text) { Note(level, std::move(text)); })
{
    // A batch size of 0 would ask the queue for no rows and never send, so at least one is taken.
    _batchLimit = std::max<std::size_t>(1, _settings.batchSize);
}

WebAmplitudeClient::~WebAmplitudeClient()
{
    // The order matters: no pause may reach a session that is ending, and the session hands its
    // events to Queue, so the queue closes last.
    _subscriptions.clear();
    _session.End();
    _queue.Close();
}

InhouseEvents::Device WebAmplitudeClient::ReadDevice()
{
    InhouseEvents::Device device;
    device.platform = "Web";
    device.osName = "Web";
    char* language = glyphica_browser_language();
    const std::string tag = language;
    // The page allocated the text for this call, so it is freed here once copied.
    free(language);
    // "de-DE" gives "de" and "DE". A tag without a '-' is taken whole as the language and leaves
    // the country unset.
    const std::size_t separator = tag.find('-');
    device.language = tag.substr(0, separator);
    if (separator != std::string::npos)
        device.country = tag.substr(separator + 1);
    return device;
}

void WebAmplitudeClient::Init(const std::string& serverUrl, const std::string& apiKey)
{
    if (!_session.Start(serverUrl, apiKey, _settings.endpointOverride))
        return;
    // Events left by an earlier visit are overdue.
    _due = _queue.Open() && _queue.HeldEarlierEvents();
    // Neither case stops Init: events are stored as usual, and Consider returns at CanSend.
    if (_session.serverUrl().empty())
        Note(Engine::LogLevel::Info, "[Inhouse] No collection address: events are kept on the device");
    else if (!CanSend())
        Note(Engine::LogLevel::Error, "[Inhouse] The collection address must be an https:// address; events are kept on the device");
    _subscriptions.push_back(Engine::Rx::FrameStreams::EveryApplicationPause().Subscribe([this](const bool& paused) { OnPause(paused); }));
    Consider();
}

void WebAmplitudeClient::LogEvent(const std::string& eventType, nlohmann::ordered_json properties)
{
    _session.Log(eventType, std::move(properties));
}

void WebAmplitudeClient::Queue(const InhouseEvents::Event& event)
{
    if (!_queue.Store(event, _device))
        return;
    // Only the first waiting event sets the time, so a steady flow of later ones cannot put the
    // upload off.
    if (_firstQueuedMs == 0)
        _firstQueuedMs = InhouseEvents::NowMs();
    // Before Init has started the session, events are only stored; the Consider at the end of Init
    // looks at them.
    if (_session.started())
        Consider();
}

void WebAmplitudeClient::OnPause(bool paused)
{
    // The session hears of the pause first, so whatever it queues can go with this upload.
    _session.OnPause(paused);
    // Going to the background sends what waits.
    if (paused) {
        _due = true;
        Consider();
    }
}

void WebAmplitudeClient::Note(Engine::LogLevel level, std::string text) const
{
    if (level != Engine::LogLevel::Info || _logging)
        Engine::Logger::Write(level, text);
}

bool WebAmplitudeClient::CanSend() const { return _queue.IsOpen() && _session.serverUrl().rfind("https://", 0) == 0; }

void WebAmplitudeClient::Consider()
{
    const std::int64_t stored = _queue.Count();
    if (_sending || !CanSend() || stored == 0)
        return;
    const std::int64_t now = InhouseEvents::NowMs();
    // The wait after a failure comes before _due and a full batch, so neither a pause nor many
    // events shorten it.
    if (now < _nextAttemptMs)
        return WakeAt(_nextAttemptMs);
    const bool batchFull = stored >= static_cast<std::int64_t>(_batchLimit);
    // With a first event at 1000 and an interval of 30000 ms the batch goes at 31000, or sooner
    // when full. Without such a time, stored rows are sent now.
    const std::int64_t flushAt = _firstQueuedMs != 0 ? _firstQueuedMs + _settings.flushInterval.count() : now;
    if (!_due && !batchFull && now < flushAt)
        return WakeAt(flushAt);
    const std::vector<EventQueueStore::Row> rows = _queue.Oldest(_batchLimit);
    if (rows.empty())
        return;
    std::vector<std::string> bodies;
    for (const auto& row : rows)
        bodies.push_back(row.body);
    HttpService* http = HttpService::Of();
    if (!http)
        return;
    // Set before Send, so that an event queued meanwhile cannot start a second batch with the same
    // rows.
    _sending = true;
    const std::size_t count = rows.size();
    const std::int64_t lastId = rows.back().id;
    http->Send(InhouseEvents::Upload(_session.serverUrl(), _session.apiKey(), bodies, _settings.requestTimeout),
               [this, alive = std::weak_ptr<bool>(_alive), count, first = rows.front().body, lastId](const HttpResponse& response) {
                   // The client may be gone by now; `this` is touched only if _alive still exists.
                   if (alive.lock())
                       Answered(count, first, lastId, response);
               });
}

void WebAmplitudeClient::Answered(std::size_t count, const std::string& first, std::int64_t lastId, const HttpResponse& response)
{
    _sending = false;
    const InhouseEvents::Outcome outcome = InhouseEvents::Judge(response, count, _session.apiKey(), _reportedUnreachable,
                                                                [this](Engine::LogLevel level, std::string text) { Note(level, std::move(text)); });
    if (outcome == InhouseEvents::Outcome::Kept) {
        ++_failures;
        // The wait doubles with each failure: with retryMin 1000 and retryMax 60000 ms it is 1000,
        // 2000, 4000 and so on, and the seventh, 64000, is cut to 60000. The shift stops at 20 to
        // keep the number from overflowing.
        const std::int64_t doubled = _settings.retryMin.count() << std::min(_failures - 1, 20);
        _nextAttemptMs = InhouseEvents::NowMs() + std::min<std::int64_t>(_settings.retryMax.count(), doubled);
        _due = true;
        return Consider();
    }
    if (outcome == InhouseEvents::Outcome::TooLarge && count > 1) {
        // Half of what was sent, not of the limit, since the batch may have been smaller: 50
        // becomes 25, then 12, down to 1. The limit is not raised again while this client lives.
        _batchLimit = std::max<std::size_t>(1, count / 2);
        return Consider();
    }
    // A single event cannot be split, so it is reported and then removed below like a sent one;
    // kept, it would block those behind it.
    if (outcome == InhouseEvents::Outcome::TooLarge)
        Note(Engine::LogLevel::Error, InhouseEvents::TooLarge(first));
    std::string why;
    // Removal goes by id, so events stored while the batch was under way stay in the queue.
    if (!_queue.RemoveUpTo(lastId, why)) {
        Note(Engine::LogLevel::Error, "[Inhouse] Sent events could not be taken off the queue (" + why + "); they will be sent again");
        // Consider is not called here, as it would send the same rows again at once.
        return;
    }
    _failures = 0;
    _nextAttemptMs = 0;
    // The rest of an overdue queue follows at once; new events wait for their batch again.
    _firstQueuedMs = _queue.Count() > 0 ? InhouseEvents::NowMs() : 0;
    // While rows remain _due keeps its value, so an overdue queue is emptied batch after batch.
    if (_queue.Count() == 0)
        _due = false;
    Consider();
}

void WebAmplitudeClient::WakeAt(std::int64_t timeMs)
{
    // An earlier timer is enough, because Consider works out the remaining wait when it fires: one
    // set for 5000 stands when 8000 is asked for, but not when 3000 is.
    if (_timerAtMs != 0 && _timerAtMs <= timeMs)
        return;
    _timerAtMs = timeMs;
    const double seconds = std::max<std::int64_t>(0, timeMs - InhouseEvents::NowMs()) / 1000.0;
    _timer = Engine::Rx::FrameStreams::Timer(static_cast<float>(seconds)).Subscribe([this](const auto&) {
        // Cleared before Consider; otherwise WakeAt would take the time just passed for an earlier
        // timer and set none.
        _timerAtMs = 0;
        Consider();
    });
}

} // namespace Platform
