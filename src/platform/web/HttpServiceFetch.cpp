/*
 * Requests queued in an HttpService are started as fetches of the page, and their answers are
 * brought back to the service that asked. WakeLocked files each request under a new id in the map
 * of Exchanges and hands the page that id with the request's strings. The page later calls
 * glyphica_http_done with the id, which takes the entry out of the map and runs its `finish`; that
 * puts the answered request into _done and calls HandBack. A service that is destroyed removes its
 * entries, so an answer that comes later finds nothing to call.
 */
#include "platform/HttpService.h"

#include "engine/Runtime.h"

#include <emscripten.h>

#include <map>

// The browser's transport of HttpService (HttpService.cpp has the rest): the page's fetch.
// The browser verifies certificates against its own trust (a request's caFile has no say),
// and a server the game asks must allow the page's origin (CORS).
namespace Platform {

namespace {

// No answer the game asks for comes near this; more is refused rather than held in memory.
constexpr std::size_t kMaxBodyBytes = 1 << 20;

// `finish` holds a bare pointer to the service, so an entry must not outlive it; `service` is
// there for the destructor to find the entries by.
struct InFlight {
    HttpService* service = nullptr;
    std::function<void(HttpResponse)> finish;
};

std::map<int, InFlight>& Exchanges()
{
    static std::map<int, InFlight> exchanges;
    return exchanges;
}

// clang-format off
EM_JS(void, glyphica_http_fetch, (int id, const char* method, const char* url, const char* headers, const char* body,
                                  int timeoutMs, int httpsOnly, int followRedirects, int maxBytes), {
    var address = UTF8ToString(url);
    // Always after the call that asked has returned, even when nothing was sent.
    var fail = function(why, timedOut) {
        // `finish` takes the service's _mutex and changes _done, and a direct call would run it in
        // the middle of WakeLocked's loop.
        Promise.resolve().then(function() {
            var text = stringToNewUTF8(why);
            _glyphica_http_done(id, 0, 0, 0, 0, timedOut ? 1 : 0, text);
            _free(text);
        });
    };
    if (typeof fetch !== "function") { fail("the browser has no fetch", false); return; }
    var https = function(where) { return where.slice(0, 8).toLowerCase() === "https://"; };
    if (httpsOnly && !https(address)) { fail("only https addresses are asked", false); return; }
    var options = { method: UTF8ToString(method), headers: {}, credentials: "omit", cache: "no-store",
                    redirect: followRedirects ? "follow" : "manual" };
    UTF8ToString(headers).split("\n").forEach(function(line) {
        // The header is split at its first colon, so a value may hold more of them. The empty
        // piece after the last newline has no colon and is dropped.
        var colon = line.indexOf(":");
        if (colon > 0) options.headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    });
    if (options.method === "POST") options.body = UTF8ToString(body);
    var timedOut = false;
    var controller = typeof AbortController === "function" ? new AbortController() : null;
    if (controller) options.signal = controller.signal;
    var timer = setTimeout(function() { timedOut = true; if (controller) controller.abort(); }, Math.max(1, timeoutMs));
    fetch(address, options).then(function(response) {
        // With "manual" the browser hides the redirect's status and address, so there is no answer
        // to pass on and it becomes an error.
        if (response.type === "opaqueredirect") throw new Error("a redirect that is not followed");
        // The browser follows redirects by itself; response.url is the address it ended at.
        if (httpsOnly && response.url && !https(response.url)) throw new Error("redirected to a plain http address");
        return response.arrayBuffer().then(function(bytes) {
            // The timer is stopped only here, so the time allowed covers the body as well as the
            // headers.
            clearTimeout(timer);
            // A body of exactly maxBytes, 1048576, is still taken.
            if (bytes.byteLength > maxBytes) { fail("the response is larger than allowed", false); return; }
            var data = new Uint8Array(bytes);
            var copy = _malloc(Math.max(1, data.length));
            // HEAPU8 is read after _malloc, which may grow the memory and replace that view. The
            // copy can be freed right after the call, as glyphica_http_done has put the bytes into
            // a string.
            HEAPU8.set(data, copy);
            _glyphica_http_done(id, 1, response.status, copy, data.length, 0, 0);
            _free(copy);
        });
    }).catch(function(error) {
        clearTimeout(timer);
        // The timer sets timedOut before it aborts, which tells its abort from a network error.
        // The errors thrown above also end here, with their own text.
        fail(timedOut ? "the exchange took longer than allowed" : String(error && error.message || error), timedOut);
    });
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void glyphica_http_done(int id, int received, int status, const char* body, int length,
                                                        int timedOut, const char* error)
{
    auto& exchanges = Exchanges();
    const auto found = exchanges.find(id);
    if (found == exchanges.end())
        return; // its service has gone
    HttpResponse response;
    // Received means that the server answered, whatever the status: a 404 has a body and no error
    // text.
    response.received = received != 0;
    response.status = status;
    if (response.received)
        response.body.assign(body, static_cast<std::size_t>(length));
    else
        response.error = error ? error : "no answer";
    response.timedOut = timedOut != 0;
    const InFlight exchange = std::move(found->second);
    // The entry leaves the map before `finish` runs, so each id is answered once and `finish` may
    // lead to changes of the map.
    exchanges.erase(found);
    exchange.finish(std::move(response));
}

HttpService::HttpService()
{
    if (Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull()) {
        _wake = runtime->wakeSignal();
        _pendingWork = runtime->pendingWork();
    }
}

HttpService::~HttpService()
{
    // The fetch itself goes on; only its answer is dropped.
    std::erase_if(Exchanges(), [this](const auto& entry) { return entry.second.service == this; });
}

// The browser is the worker: what was asked for starts at once.
void HttpService::WakeLocked()
{
    // One count for all services, since they share the map.
    static int lastId = 0;
    for (Pending& queued : _queued) {
        const int id = ++lastId;
        // std::function needs a callable that can be copied, so the request sits behind a shared
        // pointer, which also keeps it alive until the answer.
        auto exchange = std::make_shared<Pending>(std::move(queued));
        Exchanges()[id] = {this, [this, exchange](HttpResponse response) {
                               exchange->response = std::move(response);
                               std::lock_guard lock(_mutex);
                               _done.push_back(std::move(*exchange));
                               _done.back().ticket.End();
                               HandBack();
                           }};
        const HttpRequest& request = exchange->request;
        std::string headers;
        for (const std::string& header : request.headers)
            headers += header + '\n';
        // The page turns the strings into its own before this call returns, so the pointers need
        // to last no longer.
        glyphica_http_fetch(id, request.method.c_str(), request.url.c_str(), headers.c_str(), request.body.c_str(),
                            static_cast<int>(request.timeout.count()), request.httpsOnly ? 1 : 0,
                            request.followRedirects ? 1 : 0, static_cast<int>(kMaxBodyBytes));
    }
    _queued.clear();
}

HttpResponse HttpService::Exchange(const HttpRequest&)
{
    // Blocking here would stop the page's event loop, which has to run for a fetch to finish.
    HttpResponse response;
    response.error = "a page cannot wait for an exchange";
    return response;
}

} // namespace Platform
