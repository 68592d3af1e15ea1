/*
 * Fetches remote configuration values over HTTPS and serves the activated ones by key. Values pass
 * through two stages in the shared State: a successful fetch fills `fetched`, and Activate moves
 * that into `activated`, which GetValue reads and the preference store keeps for the next launch.
 * Callers therefore fetch, wait for the answer, activate, and then read. Later and the HTTP
 * callback hold State weakly, so an answer still on its way when the service is destroyed is
 * dropped without being called. Messaging, analytics and installation token requests answer
 * Faulted in a later frame.
 */
#include "platform/DesktopFirebaseServices.h"

#include "engine/JsonReader.h"
#include "engine/PlayerPrefs.h"
#include "engine/rx/FrameStreams.h"
#include "platform/Crypto.h"
#include "platform/HttpService.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Platform {

namespace {

constexpr const char* kNoService = "not available on the desktop";
// Installation ids are 22 characters of URL-safe Base64.
constexpr std::size_t kInstallationIdLength = 22;

bool IsInstallationId(const std::string& text)
{
    // The ranges are spelled out rather than left to isalnum, whose answer depends on the locale.
    // Padding and the standard alphabet's '+' and '/' fail the test, so an id stored in that form
    // is replaced.
    return text.size() == kInstallationIdLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
           });
}

// An entry's value as the service keeps it: text as it is, anything else in its JSON form.
std::string EntryText(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

} // namespace

std::shared_ptr<IFirebaseServices> IFirebaseServices::ForThisDevice(ClientSettings settings)
{
    return std::make_shared<DesktopFirebaseServices>(std::move(settings));
}

DesktopFirebaseServices::DesktopFirebaseServices(ClientSettings settings) : _state(std::make_shared<State>())
{
    _state->settings = std::move(settings);
    // Values from an earlier launch are in place before the first call, so GetValue can answer
    // with them before a fetch has run.
    LoadActivated(*_state);
}

DependencyStatus DesktopFirebaseServices::Status() const
{
    const std::string& address = _state->settings.fetchAddress;
    if (address.empty())
        return DependencyStatus::UnavailableDisabled;
    // Remote values retune the game: they come over verified TLS or not at all.
    if (address.rfind("https://", 0) != 0)
        return DependencyStatus::UnavailableInvalid;
    return DependencyStatus::Available;
}

void DesktopFirebaseServices::CheckAndFixDependencies(std::function<void(DependencyStatus)> answer)
{
    const DependencyStatus status = Status();
    if (status == DependencyStatus::UnavailableInvalid)
        Note(*_state, Engine::LogLevel::Error, "[RemoteConfig] The fetch address must be an https:// address");
    // The status is taken now and captured, so the answer reports the state at the time of the
    // call although it arrives in a later frame.
    Later([answer = std::move(answer), status](State&) { answer(status); });
}

const IFirebaseServices::App* DesktopFirebaseServices::DefaultInstance()
{
    // The pointer leads into State, so it must not be used after the service is destroyed.
    return Status() == DependencyStatus::Available ? &_state->app : nullptr;
}

void DesktopFirebaseServices::SetLogLevel(Engine::LogLevel level) { _state->logLevel = level; }

void DesktopFirebaseServices::SetCrashReportCollectionEnabled(bool) {}

void DesktopFirebaseServices::RequestMessagingToken(Answer<std::string> answer)
{
    Later([answer = std::move(answer)](State&) { answer({TaskStatus::Faulted, {}, std::string("messaging is ") + kNoService}); });
}

void DesktopFirebaseServices::RequestAnalyticsInstanceId(Answer<std::string> answer)
{
    Later([answer = std::move(answer)](State&) {
        answer({TaskStatus::Faulted, {}, std::string("the analytics identity is ") + kNoService});
    });
}

void DesktopFirebaseServices::RequestInstallationAuthToken(bool, Answer<std::string> answer)
{
    Later([answer = std::move(answer)](State&) {
        answer({TaskStatus::Faulted, {}, std::string("installation tokens are ") + kNoService});
    });
}

void DesktopFirebaseServices::FetchWithoutCache(std::function<void(TaskStatus)> answer)
{
    if (Status() != DependencyStatus::Available) {
        Later([answer = std::move(answer)](State&) { answer(TaskStatus::Faulted); });
        return;
    }
    HttpService* http = HttpService::Of();
    if (!http) {
        answer(TaskStatus::Faulted);
        return;
    }
    const ClientSettings& settings = _state->settings;
    HttpRequest request;
    request.method = "POST";
    request.url = settings.fetchAddress;
    request.headers = {"Content-Type: application/json", "Accept: application/json"};
    // With pairs that start with a string, this initializer list becomes a JSON object and not an
    // array. InstallationId may create and save the id here, on the first fetch.
    request.body = nlohmann::json{{"appInstanceId", InstallationId()}, {"appId", settings.appId}, {"packageName", settings.packageName}}.dump();
    request.timeout = settings.requestTimeout;
    request.caFile = settings.caFile;
    request.httpsOnly = true;
    // The callback owns the answer but not State. If the service is gone when the response comes,
    // the answer is not called at all, so callers must not count on it for their own cleanup.
    http->Send(std::move(request), [weak = std::weak_ptr<State>(_state), answer = std::move(answer)](const HttpResponse& response) {
        const std::shared_ptr<State> state = weak.lock();
        if (!state)
            return;
        // A 304 carries no body, so the activated values are copied into `fetched`; the next
        // Activate then reports true although nothing changed. When ReadReply rejects a body,
        // `fetched` keeps what an earlier successful fetch left there.
        std::string error;
        if (!response.received)
            error = response.error;
        else if (response.status == 304)
            state->fetched = std::make_unique<Values>(state->activated);
        else if (response.status >= 400)
            error = "HTTP " + std::to_string(response.status);
        else if (auto values = ReadReply(*state, response.body, error))
            state->fetched = std::move(values);
        if (!error.empty()) {
            Note(*state, Engine::LogLevel::Error, "[RemoteConfig] The fetch failed: " + error);
            answer(TaskStatus::Faulted);
            return;
        }
        Note(*state, Engine::LogLevel::Info, "[RemoteConfig] Fetched " + std::to_string(state->fetched->size()) + " values");
        answer(TaskStatus::Succeeded);
    });
}

void DesktopFirebaseServices::Activate(Answer<bool> answer)
{
    Later([answer = std::move(answer)](State& state) {
        // This is tested when the step runs, not when Activate is called, so a fetch that finishes
        // in between is activated as well. Having nothing to activate is a success with the value
        // false, not a failure.
        if (!state.fetched) {
            answer({TaskStatus::Succeeded, false, {}});
            return;
        }
        // The fetched set replaces the activated one as a whole: a key missing from the new set
        // disappears rather than keeping its old value. Resetting `fetched` makes a second
        // Activate without a new fetch answer false.
        state.activated = std::move(*state.fetched);
        state.fetched.reset();
        // Kept for the next launch, whose own fetch may fail.
        Engine::PlayerPrefs::SetString(kActivatedValuesKey, nlohmann::json(state.activated).dump());
        Engine::PlayerPrefs::Save();
        answer({TaskStatus::Succeeded, true, {}});
    });
}

std::string DesktopFirebaseServices::GetValue(const std::string& key) const
{
    const auto found = _state->activated.find(key);
    // A missing key and a key whose value is empty look the same to the caller.
    return found == _state->activated.end() ? std::string() : found->second;
}

void DesktopFirebaseServices::Later(std::function<void(State&)> step) const
{
    // Subscriptions that have already fired are cleared out here, at the next call, which keeps
    // the list from growing with each request.
    std::erase_if(_state->later, [](const Engine::Subscription& waiting) { return !waiting.active(); });
    // State owns the subscription and the subscription owns this callback, so a strong pointer
    // here would form a cycle while the step waits. First() ends the subscription after one
    // update, so the step runs once.
    _state->later.push_back(Engine::Rx::FrameStreams::EveryUpdate().First().Subscribe(
        [weak = std::weak_ptr<State>(_state), step = std::move(step)](const long&) {
            if (const std::shared_ptr<State> state = weak.lock())
                step(*state);
        }));
}

void DesktopFirebaseServices::Note(const State& state, Engine::LogLevel level, const std::string& message)
{
    // Messages below the level set through SetLogLevel are dropped. InstallationId and
    // LoadActivated write to the logger directly, so that level does not hold them back.
    if (level >= state.logLevel)
        Engine::Logger::Write(level, message);
}

std::string DesktopFirebaseServices::InstallationId()
{
    std::string id = Engine::PlayerPrefs::GetString(kInstallationIdKey);
    // A stored id of the wrong shape is treated like a missing one and overwritten below.
    if (IsInstallationId(id))
        return id;
    auto bytes = Crypto::RandomBytes(16);
    if (!bytes) {
        Engine::Logger::Error("[RemoteConfig] No random source for an installation id");
        return {};
    }
    // The first four bits mark the id's kind, as the protocol's ids do.
    (*bytes)[0] = static_cast<std::uint8_t>(0x70 | ((*bytes)[0] & 0x0F));
    // Sixteen bytes give 24 Base64 characters, the last two of them "=" padding, so 22 characters
    // keep the whole value. With the leading bits 0111 the first character is 'c', 'd', 'e' or
    // 'f'.
    id = Crypto::Base64Encode(*bytes).substr(0, kInstallationIdLength);
    std::replace(id.begin(), id.end(), '+', '-');
    std::replace(id.begin(), id.end(), '/', '_');
    Engine::PlayerPrefs::SetString(kInstallationIdKey, id);
    Engine::PlayerPrefs::Save();
    return id;
}

void DesktopFirebaseServices::LoadActivated(State& state)
{
    const std::string stored = Engine::PlayerPrefs::GetString(kActivatedValuesKey);
    if (stored.empty())
        return;
    std::string error;
    const auto values = Engine::JsonReader::Read(stored, error);
    // Unreadable stored values do not stop the service: it starts with an empty set, and the
    // stored text stays until the next successful activation overwrites it.
    if (!values || !values->is_object()) {
        Engine::Logger::Error("[RemoteConfig] The stored remote values are unreadable (" + (values ? "not a JSON object" : error)
            + "); starting without them");
        return;
    }
    for (const auto& [key, value] : values->items())
        state.activated[key] = EntryText(value);
}

std::unique_ptr<DesktopFirebaseServices::Values> DesktopFirebaseServices::ReadReply(const State& state, const std::string& body,
                                                                                    std::string& error)
{
    const auto document = Engine::JsonReader::Read(body, error);
    if (!document || !document->is_object()) {
        error = "the reply is " + (document ? "not a JSON object" : error);
        return nullptr;
    }
    const nlohmann::json& reply = *document;
    const auto stateField = reply.find("state");
    // A state that is missing or is not a string becomes an empty string, which matches none of
    // the known states and ends in the error below.
    const std::string fetchState = stateField != reply.end() && stateField->is_string() ? stateField->get<std::string>() : "";
    if (fetchState == "NO_CHANGE")
        return std::make_unique<Values>(state.activated);
    // An empty set is a valid result, distinct from null: once activated, it clears the values
    // that were there before.
    auto values = std::make_unique<Values>();
    if (fetchState == "NO_TEMPLATE" || fetchState == "EMPTY_CONFIG")
        return values;
    if (fetchState != "UPDATE") {
        error = fetchState.empty() ? "the reply has no state" : "the reply's state is " + fetchState;
        return nullptr;
    }
    const auto entries = reply.find("entries");
    if (entries == reply.end()) // an update may leave every parameter out
        return values;
    if (!entries->is_object()) {
        error = "the reply's entries are not an object";
        return nullptr;
    }
    // Numbers, booleans and nested objects are stored as their JSON text, so 5 becomes "5" and
    // true becomes "true", while a string is kept without quotes.
    for (const auto& [key, value] : entries->items())
        (*values)[key] = EntryText(value);
    return values;
}

} // namespace Platform
