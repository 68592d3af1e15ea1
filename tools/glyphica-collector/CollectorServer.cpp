#include "CollectorServer.h"

#include "engine/JsonReader.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <thread>

namespace {

void Answer(httplib::Response& response, int status, const nlohmann::json& body)
{
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

// The reason a batch is not one; empty when it is.
std::string Unreadable(const nlohmann::ordered_json& batch)
{
    // Malformed JSON ends up here too, since the parser returns a discarded value that is not an
    // object.
    if (!batch.is_object())
        return "the body is not a JSON object";
    const auto events = batch.find("events");
    if (events == batch.end() || !events->is_array())
        return "no events list";
    // One bad event rejects the whole batch, before any of it is printed or counted. An empty list
    // passes.
    for (const auto& event : *events)
        if (!event.is_object() || !event.contains("event_type") || !event["event_type"].is_string())
            return "an event without an event_type";
    return {};
}

} // namespace

CollectorServer::CollectorServer(Options options, std::ostream& out) : _options(std::move(options)), _out(out) {}

CollectorServer::~CollectorServer() = default;

bool CollectorServer::Bind(std::string& why)
{
    _server = std::make_unique<httplib::SSLServer>(_options.certificateFile.c_str(), _options.keyFile.c_str());
    if (!_server->is_valid()) {
        why = "cannot use the certificate " + _options.certificateFile + " with the key " + _options.keyFile;
        return false;
    }
    _server->Post("/events", [this](const httplib::Request& request, httplib::Response& response) { HandleBatch(request, response); });
    // Both ways of binding give the port in use, or -1 on failure: a fixed 8443 yields 8443 when
    // free and -1 when taken.
    _port = _options.port == 0 ? _server->bind_to_any_port("127.0.0.1") : (_server->bind_to_port("127.0.0.1", _options.port) ? _options.port : -1);
    if (_port <= 0) {
        why = _options.port == 0 ? "no free port on 127.0.0.1" : "port " + std::to_string(_options.port) + " on 127.0.0.1 is taken";
        return false;
    }
    return true;
}

void CollectorServer::Serve()
{
    _server->listen_after_bind();
    // Set after the loop has returned, so that the polling in AnnounceWhenServing and Stop can end
    // even if the server never ran.
    _served = true;
}

// The server's stop only ends a loop that has begun, so the address a client
// waits for (and may stop the collector on) is printed once it has.
bool CollectorServer::AnnounceWhenServing()
{
    while (!_server->is_running()) {
        if (_served)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Print(nlohmann::json{{"listening", "https://127.0.0.1:" + std::to_string(_port) + "/events"}}.dump());
    return true;
}

void CollectorServer::Stop()
{
    {
        // Set under the mutex so that a Delay between checking the flag and going to sleep cannot
        // miss the notification.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _stopped.notify_all();
    if (!_server)
        return;
    // A stop before the loop begins would be lost, and the loop would then run on.
    while (!_served) {
        if (_server->is_running()) {
            _server->stop();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::int64_t CollectorServer::events() const
{
    std::lock_guard lock(_mutex);
    return _events;
}

std::int64_t CollectorServer::duplicates() const
{
    std::lock_guard lock(_mutex);
    return _duplicates;
}

void CollectorServer::Print(const std::string& line)
{
    // Keeps lines from parallel requests whole. The mutex is not recursive, so a caller must not
    // hold it here.
    std::lock_guard lock(_mutex);
    _out << line << '\n';
    _out.flush();
}

void CollectorServer::Delay()
{
    std::unique_lock lock(_mutex);
    // Batches are numbered from 0, so a delayCount of 2 delays numbers 0 and 1. Refused batches
    // count as well, but those answered with 400 or 401 never get here.
    const int batch = _batches++;
    if (_options.delay.count() <= 0 || (_options.delayCount >= 0 && batch >= _options.delayCount))
        return;
    // Waiting releases the mutex, so other requests can print and count meanwhile; the predicate
    // ignores spurious wake-ups and returns at once if Stop came first.
    _stopped.wait_for(lock, _options.delay, [this] { return _stopping; });
}

void CollectorServer::HandleBatch(const httplib::Request& request, httplib::Response& response)
{
    std::string why;
    const auto document = Engine::JsonReader::Read<nlohmann::ordered_json>(request.body, why);
    if (document)
        why = Unreadable(*document);
    if (!why.empty()) {
        Answer(response, 400, {{"code", 400}, {"error", why}});
        return;
    }
    const nlohmann::ordered_json& batch = *document;
    if (!_options.apiKey.empty() && batch.value("api_key", "") != _options.apiKey) {
        Answer(response, 401, {{"code", 401}, {"error", "invalid api_key"}});
        return;
    }
    const auto& events = batch["events"];
    if (_options.failStatus != 0) {
        Print(nlohmann::json{{"refused", events.size()}, {"status", _options.failStatus}}.dump());
        Delay();
        Answer(response, _options.failStatus, {{"code", _options.failStatus}, {"error", "refused on request"}});
        return;
    }
    for (const auto& event : events) {
        const std::string insertId = event.contains("insert_id") && event["insert_id"].is_string() ? event["insert_id"].get<std::string>() : "";
        std::string line;
        {
            std::lock_guard lock(_mutex);
            if (!insertId.empty() && !_seen.insert(insertId).second) {
                ++_duplicates;
                line = nlohmann::json{{"duplicate", insertId}, {"event_type", event["event_type"]}, {"duplicates", _duplicates}}.dump();
            } else {
                ++_events;
                line = event.dump();
            }
        }
        Print(line);
    }
    // Taken before the delay: a client cut off while it waits has sent them all the same.
    Delay();
    Answer(response, 200, {{"code", 200}, {"events_ingested", events.size()}});
}
