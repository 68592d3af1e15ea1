#include "platform/HttpService.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"

#include <curl/curl.h>

#include <algorithm>

namespace Platform {

namespace {
// No answer the game asks for comes near this; more is refused rather than held in memory.
constexpr std::size_t kMaxBodyBytes = 1 << 20;
// The worker sleeps this long at most when nothing wakes it (curl also wakes it for its own timers).
constexpr int kIdlePollMilliseconds = 1000;
} // namespace

struct HttpService::Transfer {
    HttpRequest request;
    Answer answer;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;

    ~Transfer()
    {
        curl_slist_free_all(headers);
        if (easy)
            curl_easy_cleanup(easy);
    }
};

namespace {

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<HttpResponse*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > kMaxBodyBytes)
        return 0; // makes curl end the transfer with a write error
    transfer->body.append(data, bytes);
    return bytes;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Sets up `easy` for `request`, the response collected into `response`; the
// header list it returns is the caller's to free once the transfer is over.
curl_slist* Configure(CURL* easy, const HttpRequest& request, HttpResponse& response)
{
    const char* protocols = request.httpsOnly ? "https" : "http,https";
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::int64_t>(1, request.timeout.count())));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Glyphica");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response);
    if (request.cancel) {
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.cancel));
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    }
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers)
        headers = curl_slist_append(headers, header.c_str());
    if (headers)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    return headers;
}

// Fills in how an exchange on `easy` ended.
void Finish(CURL* easy, CURLcode result, HttpResponse& response)
{
    if (result == CURLE_OK) {
        response.received = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.body.clear();
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        response.error = result == CURLE_WRITE_ERROR ? "the response is larger than allowed" : curl_easy_strerror(result);
    }
}

} // namespace

HttpService::HttpService()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    if (!_multi) {
        Engine::Logger::Error("[HttpService] curl could not start; no request will be made");
        return;
    }
    _worker = std::thread([this] { Work(); });
}

HttpService::~HttpService()
{
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    if (_multi) {
        curl_multi_wakeup(_multi);
        if (_worker.joinable())
            _worker.join();
        curl_multi_cleanup(_multi);
    }
    // Their handles go before curl does.
    _queued.clear();
    _done.clear();
    curl_global_cleanup();
}

HttpService* HttpService::Of()
{
    if (!Engine::Runtime::HasCurrent()) {
        Engine::Logger::Error("[HttpService] No engine runtime: no request can be answered");
        return nullptr;
    }
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (auto* existing = runtime.GetSystem<HttpService>())
        return existing;
    return &runtime.AddSystem(std::make_unique<HttpService>());
}

void HttpService::Send(HttpRequest request, Answer answer)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->answer = std::move(answer);
    if (!_multi) {
        transfer->response.error = "no HTTP client";
        std::lock_guard lock(_mutex);
        _done.push_back(std::move(transfer));
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _queued.push_back(std::move(transfer));
    }
    curl_multi_wakeup(_multi);
}

HttpResponse HttpService::Exchange(const HttpRequest& request)
{
    HttpResponse response;
    CURL* easy = curl_easy_init();
    if (!easy) {
        response.error = "no HTTP handle";
        return response;
    }
    curl_slist* headers = Configure(easy, request, response);
    Finish(easy, curl_easy_perform(easy), response);
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    return response;
}

void HttpService::Update()
{
    std::vector<std::unique_ptr<Transfer>> done;
    {
        std::lock_guard lock(_mutex);
        done.swap(_done);
    }
    for (const auto& transfer : done)
        if (transfer->answer)
            transfer->answer(transfer->response);
}

void HttpService::Work()
{
    auto* multi = static_cast<CURLM*>(_multi);
    std::vector<std::unique_ptr<Transfer>> running;

    auto start = [&](std::unique_ptr<Transfer> transfer) {
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        if (!easy) {
            transfer->response.error = "no HTTP handle";
            std::lock_guard lock(_mutex);
            _done.push_back(std::move(transfer));
            return;
        }
        transfer->headers = Configure(easy, transfer->request, transfer->response);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_multi_add_handle(multi, easy);
        running.push_back(std::move(transfer));
    };

    while (true) {
        std::deque<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard lock(_mutex);
            if (_stop)
                break;
            arrived.swap(_queued);
        }
        for (auto& transfer : arrived)
            start(std::move(transfer));

        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* finished = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &finished);
            Finish(message->easy_handle, message->data.result, finished->response);
            curl_multi_remove_handle(multi, message->easy_handle);
            const auto at = std::find_if(running.begin(), running.end(), [&](const auto& t) { return t.get() == finished; });
            std::lock_guard lock(_mutex);
            _done.push_back(std::move(*at));
            running.erase(at);
        }
        curl_multi_poll(multi, nullptr, 0, kIdlePollMilliseconds, nullptr);
    }
    for (const auto& transfer : running)
        curl_multi_remove_handle(multi, transfer->easy);
}

} // namespace Platform
