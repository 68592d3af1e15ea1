/*
 * Turns an analytics event into the JSON text that waits in a queue, joins queued texts into one
 * POST request, and reads the reply as a verdict on the whole batch. Nothing is remembered between
 * calls: the caller owns the queue, the key and the flag with which Judge avoids repeating itself.
 * Upload and TooLarge take the text that Body wrote, so each queued entry must stay one complete
 * JSON object with a textual event_type.
 */
#include "platform/InhouseEvents.h"

#include "engine/JsonReader.h"
#include "platform/Crypto.h"

#include <cstdio>

namespace Platform {

namespace {

// A refusal's reply is quoted in the log up to this length.
constexpr std::size_t kQuotedReplyLength = 200;

// An option that is absent counts as not disabled, so a fact is left out only where the map says
// true.
bool Disabled(const IAmplitudeClient::TrackingOptions& options, const char* name)
{
    const auto found = options.find(name);
    return found != options.end() && found->second;
}

// The endpoint's reply as a log line quotes it, without the key should the endpoint repeat it.
std::string Quoted(std::string reply, const std::string& key)
{
    // An empty key would match at every position, and the loop would insert "***" without end.
    if (!key.empty())
        for (std::size_t at = reply.find(key); at != std::string::npos; at = reply.find(key, at))
            reply.replace(at, key.size(), "***");
    // The key is masked before the text is cut, so a key lying across the cut leaves no readable
    // part.
    return Engine::Logger::Quoted(reply, kQuotedReplyLength);
}

} // namespace

std::int64_t InhouseEvents::NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string InhouseEvents::NewUuid()
{
    // Bytes 6 and 8 then take the version and variant bits: 0xAB in byte 6 becomes 0x4B, 0xFF in
    // byte 8 becomes 0xBF.
    auto bytes = Crypto::RandomBytes(16);
    if (!bytes)
        return {};
    (*bytes)[6] = static_cast<std::uint8_t>(0x40 | ((*bytes)[6] & 0x0F));
    (*bytes)[8] = static_cast<std::uint8_t>(0x80 | ((*bytes)[8] & 0x3F));
    // 32 hex digits, 4 hyphens and the closing NUL.
    char text[37];
    const auto& b = *bytes;
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1], b[2], b[3], b[4], b[5],
                  b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

std::string InhouseEvents::Events(std::size_t count) { return std::to_string(count) + (count == 1 ? " event" : " events"); }

std::string InhouseEvents::Body(const Event& event, const std::string& deviceId, const Device& device)
{
    // Dereferenced unchecked, so an event must come with its tracking options, even if the map is
    // empty.
    const IAmplitudeClient::TrackingOptions& tracking = *event.tracking;
    // The insert_id is fixed here, when the event is queued, so a body uploaded a second time
    // carries the same id. Properties that are not an object, null included, are sent as {}.
    nlohmann::ordered_json body{{"event_type", event.type},
                                {"event_properties", event.properties.is_object() ? event.properties : nlohmann::ordered_json::object()},
                                {"insert_id", NewUuid()},
                                {"time", event.time},
                                {"session_id", event.sessionId},
                                {"device_id", deviceId},
                                {"platform", device.platform},
                                {"library", kLibrary}};
    for (const auto& [name, fact] : {std::pair{"os_name", &device.osName}, {"os_version", &device.osVersion}, {"language", &device.language}})
        if (!fact->empty())
            body[name] = *fact;
    if (!Disabled(tracking, "disableCountry") && !device.country.empty())
        body["country"] = device.country;
    // "$remote": the endpoint may take the address the upload came from.
    if (!Disabled(tracking, "disableIPAddress"))
        body["ip"] = "$remote";
    body["tracking_options"] = tracking;
    // Invalid UTF-8 is replaced; the library's default handler would throw here.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

HttpRequest InhouseEvents::Upload(const std::string& url, const std::string& apiKey, const std::vector<std::string>& bodies,
                                  std::chrono::milliseconds timeout)
{
    std::string body = "{\"api_key\":" + nlohmann::json(apiKey).dump() + ",\"events\":[";
    // The bodies are spliced in as text, not parsed again, so one malformed body would spoil the
    // whole batch. Bodies A and B give "events":[A,B].
    for (std::size_t i = 0; i < bodies.size(); ++i)
        body += (i ? "," : "") + bodies[i];
    body += "],\"client_upload_time\":" + std::to_string(NowMs()) + "}";

    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {"Content-Type: application/json", "Accept: application/json"};
    request.body = std::move(body);
    request.timeout = timeout;
    request.httpsOnly = true;
    return request;
}

std::string InhouseEvents::TooLarge(const std::string& body)
{
    std::string unreadable;
    const auto event = Engine::JsonReader::Read(body, unreadable);
    const std::string type = event && event->is_object() ? event->value("event_type", "?") : "?";
    return "[Inhouse] An event of type " + type + " is too large for the collection endpoint; it is dropped";
}

InhouseEvents::Outcome InhouseEvents::Judge(const HttpResponse& response, std::size_t events, const std::string& apiKey,
                                            bool& reportedUnreachable, const Note& note)
{
    const std::string count = Events(events);
    if (!response.received) {
        // Said once until the endpoint answers again: offline is a normal state.
        if (!reportedUnreachable)
            note(Engine::LogLevel::Warning, "[Inhouse] The collection endpoint cannot be reached (" + response.error + "); " + count + " kept");
        reportedUnreachable = true;
        return Outcome::Kept;
    }
    // Any answer, even an HTTP 500, ends the silence, so the next outage is logged again.
    reportedUnreachable = false;
    const long status = response.status;
    if (status >= 200 && status < 300) {
        note(Engine::LogLevel::Info, "[Inhouse] Sent " + count);
        return Outcome::Accepted;
    }
    // Tested ahead of the 4xx range, which would drop the batch as refused. Nothing is noted here;
    // the caller decides what to do and has TooLarge for the log line.
    if (status == 413)
        return Outcome::TooLarge;
    // Repeating the same upload would not help against these, so a 400 drops the batch. 408 and
    // 429 are temporary and, like 503, fall through to Kept.
    if (status >= 400 && status < 500 && status != 408 && status != 429) {
        note(Engine::LogLevel::Error, "[Inhouse] The collection endpoint refused " + count + " (HTTP " + std::to_string(status) + ": " +
                                          Quoted(response.body, apiKey) + "); they are dropped");
        return Outcome::Refused;
    }
    note(Engine::LogLevel::Warning, "[Inhouse] The collection endpoint answered HTTP " + std::to_string(status) + "; " + count + " kept for a later try");
    return Outcome::Kept;
}

} // namespace Platform
