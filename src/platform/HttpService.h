#pragma once

#include "engine/PendingWork.h"
#include "engine/RuntimeSystem.h"
#include "engine/WakeSignal.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

struct HttpRequest {
    std::string method = "GET"; // GET or POST
    std::string url;
    std::vector<std::string> headers; // "Name: value"
    std::string body;                 // sent with POST
    // The whole exchange, connection included, must end within this.
    std::chrono::milliseconds timeout{10000};
    // A PEM file of the certificates to trust instead of the system's; empty: the system's.
    std::string caFile;
    // Refuse plain http (and redirects to it).
    bool httpsOnly = false;
    bool followRedirects = false;
    // When set, the exchange is given up as soon as it reads true.
    const std::atomic<bool>* cancel = nullptr;
    // Close the connection once the exchange has ended, rather than keep it for the next.
    bool closeConnection = false;
};

struct HttpResponse {
    // A complete response arrived (whatever its status).
    bool received = false;
    long status = 0;
    std::string body;
    // Why no response arrived; empty when one did.
    std::string error;
    bool timedOut = false;

    // A response that is not an HTTP error.
    bool ok() const { return received && status < 400; }
};

// HTTP exchanges of the current runtime, run on the desktop with libcurl on the
// runtime's worker thread (WorkerThread, which also loads libcurl, so nothing
// of it costs the main thread), in the browser with its fetch; every answer is
// handed back on the main thread, in the runtime's Update step (an ended
// exchange wakes the runtime for it), or, for work that runs on the worker
// itself, there (SendFromWorker, the desktop's). Certificates are always
// verified. Torn down with its runtime: transfers still running are dropped at
// once and their callers never hear back.
class HttpService final : public Engine::RuntimeSystem {
public:
    using Answer = std::function<void(const HttpResponse&)>;

    HttpService();
    ~HttpService() override;
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // The current runtime's service, added on first use; nullptr (logged) without a runtime.
    static HttpService* Of();

    // Starts the exchange; `answer` runs on the main thread once it has ended.
    void Send(HttpRequest request, Answer answer);
    // The same for work on the worker thread: `answer` runs there, as soon as the exchange has ended.
    void SendFromWorker(HttpRequest request, Answer answer);

    void Update() override;
    // Due while answers wait to be handed back; the worker wakes the runtime when one comes.
    double NextFrameDue(double) const override;

private:
    struct Pending {
        HttpRequest request;
        Answer answer;
        HttpResponse response;
        bool answerOnWorker = false;
        // Ended once the response is answered on the worker or waits to be handed back.
        Engine::PendingWork::Ticket ticket;
    };
    class Transfers;

    void Queue(Pending exchange);
    // The transport takes what was queued (under _mutex).
    void WakeLocked();
    // Answers everything asked so far, and later, with `why`.
    void FailAll(const std::string& why);
    // An exchange has ended: answered on the worker when it asked so, else handed back.
    void Answered(Pending exchange);
    // An answer waits in _done: the main thread must come for it.
    void HandBack();

    // The current runtime's when the service is made; answers wake it.
    std::shared_ptr<Engine::WakeSignal> _wake;
    std::shared_ptr<Engine::PendingWork> _pendingWork;
    mutable std::mutex _mutex;
    std::deque<Pending> _queued; // sent, not yet picked up by the worker
    std::vector<Pending> _done;  // ended, to be answered
    bool _unavailable = false;    // no request can be made, for the reason below
    std::string _whyUnavailable;
    bool _reportedUnavailable = false;
    // The desktop's transport: the worker thread, and libcurl's transfers on it.
    std::shared_ptr<Transfers> _transfers;
};

} // namespace Platform
