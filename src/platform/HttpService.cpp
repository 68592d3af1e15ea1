/*
 * Carries each exchange between the caller and the transport through two lists guarded by _mutex.
 * Send puts it in _queued, an ended one lands in _done, and Update runs its answer on the main
 * thread. Once FailAll has marked the service unavailable, Send bypasses the transport and files
 * the failure in _done itself.
 */
#include "platform/HttpService.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"

// What every transport of HttpService shares: the exchanges asked for, and the answers
// handed back on the main thread. The desktop's transport is HttpServiceCurl.cpp, the
// browser's web/HttpServiceFetch.cpp.
namespace Platform {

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
    std::lock_guard lock(_mutex);
    Pending exchange{std::move(request), std::move(answer), {}, {}};
    // Even this immediate failure is answered from Update, so a caller's answer never runs inside
    // its own Send.
    if (_unavailable) {
        exchange.response.error = _whyUnavailable;
        _done.push_back(std::move(exchange));
        return;
    }
    if (_pendingWork)
        exchange.ticket = _pendingWork->Begin(exchange.request.method + " " + exchange.request.url);
    _queued.push_back(std::move(exchange));
    WakeLocked();
}

void HttpService::FailAll(const std::string& why)
{
    {
        std::lock_guard lock(_mutex);
        _unavailable = true;
        _whyUnavailable = why;
        for (Pending& exchange : _queued) {
            exchange.response.error = why;
            exchange.ticket.End();
            _done.push_back(std::move(exchange));
        }
        _queued.clear();
    }
    // Woken only after the lock is released, as the main thread needs _mutex to collect the
    // answers.
    HandBack();
}

void HttpService::HandBack()
{
    if (_wake)
        _wake->Wake();
}

double HttpService::NextFrameDue(double) const
{
    std::lock_guard lock(_mutex);
    // The second condition earns a frame for logging the reason even when no answer waits.
    return !_done.empty() || (_unavailable && !_reportedUnavailable) ? Engine::kDueNow : Engine::kNeverDue;
}

void HttpService::Update()
{
    std::vector<Pending> done;
    {
        std::lock_guard lock(_mutex);
        // Taken out under the lock and answered outside it: an answer may call Send, which locks
        // _mutex again and would deadlock.
        done.swap(_done);
        if (_unavailable && !_reportedUnavailable) {
            _reportedUnavailable = true;
            Engine::Logger::Error("[HttpService] No request can be made: " + _whyUnavailable);
        }
    }
    for (const Pending& exchange : done)
        if (exchange.answer)
            exchange.answer(exchange.response);
}

} // namespace Platform
