/*
 * Runs the transfers on a worker thread that loops: take over _queued, let curl advance
 * everything, file what ended in _done, then sleep in multi_poll. Send and the destructor cut that
 * sleep short through WakeLocked, which needs the multi handle the worker publishes in _multi.
 * Exchange skips the thread and the lists, but shares Configure and ReadOutcome, so both routes
 * get the same options and the same error texts.
 */
#include "platform/HttpService.h"

#include "engine/Runtime.h"
#include "platform/CurlLibrary.h"

#include <algorithm>

// The desktop's transport of HttpService (HttpService.cpp has the rest): libcurl on a
// worker thread of its own.
namespace Platform {

namespace {
// No answer the game asks for comes near this; more is refused rather than held in memory.
constexpr std::size_t kMaxBodyBytes = 1 << 20;
// The worker sleeps this long at most when nothing wakes it (curl also wakes it for its own timers).
constexpr int kIdlePollMilliseconds = 1000;

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* response = static_cast<HttpResponse*>(user);
    const std::size_t bytes = size * count;
    // The limit is 1,048,576 bytes, and a body of exactly that size passes. With 1,040,000 held, a
    // chunk of 16,384 would make 1,056,384, so it is refused whole.
    if (response->body.size() + bytes > kMaxBodyBytes)
        return 0; // makes curl end the transfer with a write error
    response->body.append(data, bytes);
    return bytes;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero result makes curl abort the transfer.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Sets up `easy` for `request`, the answer collected into `response`; the
// header list it returns is the caller's to free once the transfer is over.
curl_slist* Configure(const CurlLibrary& curl, CURL* easy, const HttpRequest& request, HttpResponse& response)
{
    const char* protocols = request.httpsOnly ? "https" : "http,https";
    curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its timeouts, which does not suit a process with several
    // threads.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // At least 1, because curl reads 0 as no time limit.
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::int64_t>(1, request.timeout.count())));
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty())
        curl.easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
    curl.easy_setopt(easy, CURLOPT_USERAGENT, "Glyphica");
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    // Curl keeps this bare address, so the response must stay where it is until the transfer is
    // over.
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &response);
    if (request.cancel) {
        curl.easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
        curl.easy_setopt(easy, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.cancel));
        // Curl leaves the progress callback uncalled unless this is switched off.
        curl.easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    }
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers)
        headers = curl.slist_append(headers, header.c_str());
    if (headers)
        curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        // The size must be set before the copy: without it curl measures the body as a C string
        // and would stop at the first zero byte.
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl.easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    return headers;
}

// Fills in how an exchange on `easy` ended.
void ReadOutcome(const CurlLibrary& curl, CURL* easy, CURLcode result, HttpResponse& response)
{
    if (result == CURLE_OK) {
        response.received = true;
        curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        // A transfer can fail midway; the part that did arrive is dropped, so a failed response
        // has no body.
        response.body.clear();
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        // A write error is how curl reports that Collect refused a chunk.
        response.error = result == CURLE_WRITE_ERROR ? "the response is larger than allowed" : curl.easy_strerror(result);
    }
}
} // namespace

// The worker thread's side: the multi handle and the transfers it runs.
class HttpService::Worker {
public:
    Worker(HttpService& service, const CurlLibrary& curl) : _service(service), _curl(curl) {}

    void Run()
    {
        CURLM* multi = _curl.multi_init();
        {
            // Published under the lock because WakeLocked reads it from other threads. A Send
            // before this point wakes nobody, but its exchange waits in _queued for the first
            // round of the loop.
            std::lock_guard lock(_service._mutex);
            _service._multi = multi;
        }
        if (!multi) {
            _service.FailAll("curl could not start");
            return;
        }
        while (true) {
            std::deque<Pending> arrived;
            {
                std::lock_guard lock(_service._mutex);
                if (_service._stop)
                    break;
                arrived.swap(_service._queued);
            }
            for (Pending& exchange : arrived)
                Start(multi, std::move(exchange));
            int active = 0;
            _curl.multi_perform(multi, &active);
            int left = 0;
            // The handle and result are passed on by value, since curl's message does not outlive
            // the removal of its handle in Close.
            while (CURLMsg* message = _curl.multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE)
                    Finish(multi, message->easy_handle, message->data.result);
            // A wake-up sent while the worker is not yet polling makes this call return at once,
            // so an exchange queued after the swap above is not left waiting.
            _curl.multi_poll(multi, nullptr, 0, kIdlePollMilliseconds, nullptr);
        }
        // Transfers cut off by the stop are closed without Done, so their answers are never
        // called.
        for (Transfer& transfer : _running)
            Close(multi, transfer);
        {
            // Cleared before the cleanup, so that WakeLocked cannot reach a freed handle.
            std::lock_guard lock(_service._mutex);
            _service._multi = nullptr;
        }
        _curl.multi_cleanup(multi);
    }

private:
    struct Transfer {
        // On the heap because curl holds the address of the response inside: _running may move its
        // elements as it grows or shrinks, but the exchange stays put.
        std::unique_ptr<Pending> exchange;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
    };

    void Start(CURLM* multi, Pending exchange)
    {
        Transfer transfer{std::make_unique<Pending>(std::move(exchange))};
        const HttpRequest& request = transfer.exchange->request;
        transfer.easy = _curl.easy_init();
        if (!transfer.easy) {
            transfer.exchange->response.error = "no HTTP handle";
            Done(std::move(transfer));
            return;
        }
        CURL* easy = transfer.easy;
        transfer.headers = Configure(_curl, easy, request, transfer.exchange->response);
        _curl.multi_add_handle(multi, easy);
        _running.push_back(std::move(transfer));
    }

    void Finish(CURLM* multi, CURL* easy, CURLcode result)
    {
        const auto at = std::find_if(_running.begin(), _running.end(), [easy](const Transfer& t) { return t.easy == easy; });
        if (at == _running.end())
            return;
        ReadOutcome(_curl, easy, result, at->exchange->response);
        Transfer transfer = std::move(*at);
        _running.erase(at);
        Close(multi, transfer);
        Done(std::move(transfer));
    }

    void Close(CURLM* multi, Transfer& transfer)
    {
        // The easy handle leaves the multi handle before it is freed, and the header list goes
        // last because the transfer refers to it until then. A null list is fine for curl.
        if (transfer.easy) {
            _curl.multi_remove_handle(multi, transfer.easy);
            _curl.easy_cleanup(transfer.easy);
        }
        _curl.slist_free_all(transfer.headers);
        transfer.easy = nullptr;
        transfer.headers = nullptr;
    }

    void Done(Transfer transfer)
    {
        {
            std::lock_guard lock(_service._mutex);
            _service._done.push_back(std::move(*transfer.exchange));
            // Ended only once the exchange is in _done, under the same lock, so the work does not
            // count as over before its answer can be found.
            _service._done.back().ticket.End();
        }
        _service.HandBack();
    }

    HttpService& _service;
    const CurlLibrary& _curl;
    std::vector<Transfer> _running;
};

HttpService::HttpService()
{
    if (Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull()) {
        _wake = runtime->wakeSignal();
        _pendingWork = runtime->pendingWork();
    }
    // Started last, as the new thread uses _wake and _pendingWork's results without waiting for
    // this constructor.
    _thread = std::thread([this] {
        if (const CurlLibrary* curl = CurlLibrary::Load())
            Worker(*this, *curl).Run();
        else
            FailAll(CurlLibrary::error());
    });
}

HttpService::~HttpService()
{
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        // Without the wake-up, the join below could wait out an idle poll of up to a second.
        WakeLocked();
    }
    _thread.join();
}

void HttpService::WakeLocked()
{
    // Null before the worker has its handle and after it has let go of it; then there is no poll
    // to interrupt.
    if (_multi)
        CurlLibrary::Load()->multi_wakeup(static_cast<CURLM*>(_multi));
}

HttpResponse HttpService::Exchange(const HttpRequest& request)
{
    HttpResponse response;
    const CurlLibrary* curl = CurlLibrary::Load();
    CURL* easy = curl ? curl->easy_init() : nullptr;
    if (!easy) {
        response.error = curl ? "no HTTP handle" : CurlLibrary::error();
        return response;
    }
    curl_slist* headers = Configure(*curl, easy, request, response);
    // The transfer runs to its end while the arguments are evaluated, so ReadOutcome sees the
    // finished response.
    ReadOutcome(*curl, easy, curl->easy_perform(easy), response);
    curl->slist_free_all(headers);
    curl->easy_cleanup(easy);
    return response;
}

} // namespace Platform
