/*
 * Keeps jobs in a map sorted by due time, then by posting number, and runs them on one thread.
 * PostAt adds a job, starts the thread if needed and wakes it; Run takes the first job when it is
 * due and otherwise sleeps, in the waiter if one is set. Jobs wraps one owner's work so that it
 * can be cut off by a flag.
 */
#include "platform/WorkerThread.h"

#include "engine/Runtime.h"

#include <future>

namespace Platform {

std::shared_ptr<WorkerThread> WorkerThread::Shared()
{
    Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    if (!runtime)
        return std::make_shared<WorkerThread>();
    Engine::RuntimeServices& services = runtime->services();
    services.Get<WorkerThread>();
    return services.FindShared<WorkerThread>();
}

WorkerThread::~WorkerThread()
{
    {
        // Set under the lock, so that Run cannot miss it between its check and its wait. The join
        // comes after the lock is released, because Run needs the mutex to finish.
        std::lock_guard lock(_mutex);
        _stop = true;
        if (_waiter)
            _waiter->Wake();
    }
    _wake.notify_one();
    if (_thread.joinable())
        _thread.join();
}

void WorkerThread::PostAt(Clock::time_point at, Job job)
{
    std::lock_guard lock(_mutex);
    // Post passes the earliest possible time, so its jobs go ahead of timed ones, even overdue
    // ones; the number keeps equal times in posting order.
    _jobs.emplace(std::pair{at, _posted++}, std::move(job));
    if (!_thread.joinable())
        _thread = std::thread([this] { Run(); });
    if (_waiter)
        _waiter->Wake();
    _wake.notify_one();
}

void WorkerThread::SetWaiter(Waiter* waiter)
{
    std::lock_guard lock(_mutex);
    _waiter = waiter;
}

void WorkerThread::Run()
{
    std::unique_lock lock(_mutex);
    while (!_stop) {
        const auto next = _jobs.begin();
        const Clock::time_point due = next == _jobs.end() ? Clock::time_point::max() : next->first.first;
        if (due <= Clock::now()) {
            Job job = std::move(next->second);
            _jobs.erase(next);
            // The job is moved out and runs unlocked, so it may post further jobs itself.
            lock.unlock();
            job();
            lock.lock();
            continue;
        }
        if (Waiter* waiter = _waiter) {
            // A job posted from here on wakes the waiter, so none is missed.
            lock.unlock();
            waiter->Wait(due);
            lock.lock();
        } else {
            // Ends the sleep only for a stop or an earlier job: while waiting for one due in 20
            // ms, a job from Post is sooner and wakes it.
            const auto sooner = [&] { return _stop || (!_jobs.empty() && _jobs.begin()->first.first < due); };
            if (due == Clock::time_point::max())
                _wake.wait(lock, sooner);
            else
                _wake.wait_until(lock, due, sooner);
        }
    }
}

WorkerThread::Jobs::Jobs(std::shared_ptr<WorkerThread> worker) : _worker(std::move(worker)) {}

void WorkerThread::Jobs::PostAt(Clock::time_point at, Job job)
{
    // Sharing the flag lets a job left in the map read it after its owner is gone.
    _worker->PostAt(at, [closed = _closed, job = std::move(job)] {
        if (!*closed)
            job();
    });
}

void WorkerThread::Jobs::RunAndWait(Job job)
{
    // Waiting here for a job on the same thread would never end.
    if (_worker->IsCurrent()) {
        job();
        return;
    }
    std::promise<void> ran;
    _worker->Post([&, closed = _closed] {
        if (!*closed)
            job();
        // Set even when the job was skipped, or the caller would wait for ever.
        ran.set_value();
    });
    ran.get_future().wait();
}

void WorkerThread::Jobs::Close()
{
    if (_worker->IsCurrent()) {
        *_closed = true;
        return;
    }
    std::promise<void> closed;
    // Jobs from Post already in line still run before this one; timed ones come up later, find the
    // flag set and do nothing.
    _worker->Post([this, &closed] {
        *_closed = true;
        closed.set_value();
    });
    closed.get_future().wait();
}

} // namespace Platform
