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
#include <thread>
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

// HTTP exchanges of the current runtime, run with libcurl on one worker thread
// of its own (which also loads libcurl, so nothing of it costs the main
// thread); every answer is handed back on the main thread, in the runtime's
// Update step (an ended exchange wakes the runtime for it). Certificates are
// always verified. Torn down with its runtime:
// transfers still running are dropped at once and their callers never hear
// back.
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

    // The whole exchange on the calling thread, for code that runs its own
    // worker; the same rules (verified certificates, limits) apply. Loads
    // libcurl when nothing has yet.
    static HttpResponse Exchange(const HttpRequest& request);

    void Update() override;
    // Due while answers wait to be handed back; the worker wakes the runtime when one comes.
    double NextFrameDue(double) const override;

private:
    struct Pending {
        HttpRequest request;
        Answer answer;
        HttpResponse response;
        // Ended once the response waits to be handed back.
        Engine::PendingWork::Ticket ticket;
    };
    class Worker;

    // Wakes the worker from its wait (under _mutex).
    void WakeLocked();
    // Answers everything asked so far, and later, with `why`.
    void FailAll(const std::string& why);
    // An answer waits in _done: the main thread must come for it.
    void HandBack();

    // The current runtime's when the service is made; answers wake it.
    std::shared_ptr<Engine::WakeSignal> _wake;
    std::shared_ptr<Engine::PendingWork> _pendingWork;
    mutable std::mutex _mutex;
    std::deque<Pending> _queued; // sent, not yet picked up by the worker
    std::vector<Pending> _done;  // ended, to be answered
    bool _stop = false;
    void* _multi = nullptr;       // the worker's CURLM once it has one; for waking it
    bool _unavailable = false;    // no request can be made, for the reason below
    std::string _whyUnavailable;
    bool _reportedUnavailable = false;
    std::thread _thread;
};

} // namespace Platform
