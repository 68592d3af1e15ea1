#include "platform/HttpService.h"

#include "engine/Runtime.h"
#include "platform/CurlLibrary.h"
#include "platform/WorkerThread.h"

#include <algorithm>
#include <future>

// The desktop's transport of HttpService (HttpService.cpp has the rest): libcurl on the
// runtime's worker thread.
namespace Platform {

namespace {
// No answer the game asks for comes near this; more is refused rather than held in memory.
constexpr std::size_t kMaxBodyBytes = 1 << 20;

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* response = static_cast<HttpResponse*>(user);
    const std::size_t bytes = size * count;
    if (response->body.size() + bytes > kMaxBodyBytes)
        return 0; // makes curl end the transfer with a write error
    response->body.append(data, bytes);
    return bytes;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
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
    curl.easy_setopt(easy, CURLOPT_FORBID_REUSE, request.closeConnection ? 1L : 0L);
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::int64_t>(1, request.timeout.count())));
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty())
        curl.easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
    curl.easy_setopt(easy, CURLOPT_USERAGENT, "Glyphica");
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &response);
    if (request.cancel) {
        curl.easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
        curl.easy_setopt(easy, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.cancel));
        curl.easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    }
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers)
        headers = curl.slist_append(headers, header.c_str());
    if (headers)
        curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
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
        response.body.clear();
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        response.error = result == CURLE_WRITE_ERROR ? "the response is larger than allowed" : curl.easy_strerror(result);
    }
}
} // namespace

// The worker thread's side: libcurl's multi handle, once loaded, with the transfers it
// runs; between jobs the worker waits in curl's poll, so the transfers move while it waits.
class HttpService::Transfers final : public WorkerThread::Waiter {
public:
    explicit Transfers(HttpService& service) : _service(service), _worker(WorkerThread::Shared()) {}

    ~Transfers() override
    {
        for (Transfer& transfer : _running)
            Close(transfer);
        if (_multi)
            _curl->multi_cleanup(_multi);
    }

    const std::shared_ptr<WorkerThread>& worker() const { return _worker; }

    // On the worker: starts what was queued, loading libcurl the first time.
    void StartQueued()
    {
        if (!_multi && !Open())
            return;
        std::deque<Pending> arrived;
        {
            std::lock_guard lock(_service._mutex);
            arrived.swap(_service._queued);
        }
        for (Pending& exchange : arrived)
            Start(std::move(exchange));
    }

    // On the worker: the transfers end, and the worker waits on its own again.
    void Stop()
    {
        if (_multi)
            _worker->SetWaiter(nullptr);
    }

    void Wait(WorkerThread::Clock::time_point until) override
    {
        // Whole milliseconds, at least one, at most a day (curl's own timers end the wait sooner).
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - WorkerThread::Clock::now()).count();
        const int timeout = static_cast<int>(std::clamp<std::int64_t>(left, 1, 86'400'000));
        _curl->multi_poll(_multi, nullptr, 0, timeout, nullptr);
        Perform();
    }

    void Wake() override { _curl->multi_wakeup(_multi); }

private:
    struct Transfer {
        std::unique_ptr<Pending> exchange;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
    };

    bool Open()
    {
        _curl = CurlLibrary::Load();
        _multi = _curl ? _curl->multi_init() : nullptr;
        if (!_multi) {
            _service.FailAll(_curl ? "curl could not start" : CurlLibrary::error());
            return false;
        }
        _worker->SetWaiter(this);
        return true;
    }

    void Start(Pending exchange)
    {
        Transfer transfer{std::make_unique<Pending>(std::move(exchange))};
        const HttpRequest& request = transfer.exchange->request;
        transfer.easy = _curl->easy_init();
        if (!transfer.easy) {
            transfer.exchange->response.error = "no HTTP handle";
            _service.Answered(std::move(*transfer.exchange));
            return;
        }
        transfer.headers = Configure(*_curl, transfer.easy, request, transfer.exchange->response);
        _curl->multi_add_handle(_multi, transfer.easy);
        _running.push_back(std::move(transfer));
        Perform();
    }

    void Perform()
    {
        int active = 0;
        _curl->multi_perform(_multi, &active);
        int left = 0;
        while (CURLMsg* message = _curl->multi_info_read(_multi, &left))
            if (message->msg == CURLMSG_DONE)
                Finish(message->easy_handle, message->data.result);
    }

    void Finish(CURL* easy, CURLcode result)
    {
        const auto at = std::find_if(_running.begin(), _running.end(), [easy](const Transfer& t) { return t.easy == easy; });
        if (at == _running.end())
            return;
        ReadOutcome(*_curl, easy, result, at->exchange->response);
        Transfer transfer = std::move(*at);
        _running.erase(at);
        Close(transfer);
        _service.Answered(std::move(*transfer.exchange));
    }

    void Close(Transfer& transfer)
    {
        if (transfer.easy) {
            _curl->multi_remove_handle(_multi, transfer.easy);
            _curl->easy_cleanup(transfer.easy);
        }
        _curl->slist_free_all(transfer.headers);
        transfer.easy = nullptr;
        transfer.headers = nullptr;
    }

    HttpService& _service;
    const std::shared_ptr<WorkerThread> _worker;
    const CurlLibrary* _curl = nullptr;
    CURLM* _multi = nullptr;
    std::vector<Transfer> _running;
};

HttpService::HttpService() : _transfers(std::make_shared<Transfers>(*this))
{
    if (Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull()) {
        _wake = runtime->wakeSignal();
        _pendingWork = runtime->pendingWork();
    }
}

HttpService::~HttpService()
{
    // The transfers end and go on the worker, after every job this service posted before;
    // the worker itself is let go here, not on its own thread.
    const std::shared_ptr<WorkerThread> worker = _transfers->worker();
    std::promise<void> ended;
    worker->Post([this, &ended] {
        _transfers->Stop();
        _transfers.reset();
        ended.set_value();
    });
    ended.get_future().wait();
}

void HttpService::WakeLocked()
{
    _transfers->worker()->Post([this] { _transfers->StartQueued(); });
}

void HttpService::SendFromWorker(HttpRequest request, Answer answer) { Queue({std::move(request), std::move(answer), {}, true, {}}); }

} // namespace Platform
