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

void HttpService::Send(HttpRequest request, Answer answer) { Queue({std::move(request), std::move(answer), {}, false, {}}); }

void HttpService::Queue(Pending exchange)
{
    std::unique_lock lock(_mutex);
    if (_unavailable) {
        exchange.response.error = _whyUnavailable;
        lock.unlock();
        Answered(std::move(exchange));
        return;
    }
    if (_pendingWork)
        exchange.ticket = _pendingWork->Begin(exchange.request.method + " " + exchange.request.url);
    _queued.push_back(std::move(exchange));
    WakeLocked();
}

void HttpService::FailAll(const std::string& why)
{
    std::deque<Pending> failed;
    {
        std::lock_guard lock(_mutex);
        _unavailable = true;
        _whyUnavailable = why;
        failed.swap(_queued);
    }
    for (Pending& exchange : failed) {
        exchange.response.error = why;
        Answered(std::move(exchange));
    }
    // The main thread says once why nothing can be asked.
    HandBack();
}

void HttpService::Answered(Pending exchange)
{
    if (exchange.answerOnWorker) {
        if (exchange.answer)
            exchange.answer(exchange.response);
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _done.push_back(std::move(exchange));
        _done.back().ticket.End();
    }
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
    return !_done.empty() || (_unavailable && !_reportedUnavailable) ? Engine::kDueNow : Engine::kNeverDue;
}

void HttpService::Update()
{
    std::vector<Pending> done;
    {
        std::lock_guard lock(_mutex);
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
