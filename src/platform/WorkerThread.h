#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace Platform {

// The one thread a runtime's platform services share for their background work: HTTP
// exchanges, the in-house analytics' uploads, the files the analytics stand-ins write,
// desktop notifications. Jobs run one at a time, in the order posted, or at their time;
// a job that waits holds the others up, so each keeps its waiting short or hands it to
// the thread's waiter (HttpService's transfers wait in curl's poll, which new jobs wake).
// The clock's time query is not one: its name lookup can block for as long as the
// system's resolver likes, so it runs on a thread of its own while it lasts (TimeManager).
// The thread starts with the first job. Whoever uses
// it keeps it by shared pointer; when the last lets go the job running ends, the others
// are dropped and the thread is joined.
class WorkerThread {
public:
    using Job = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    // The current runtime's, made on first use; without a runtime, one of the caller's own.
    static std::shared_ptr<WorkerThread> Shared();

    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Any thread.
    void Post(Job job) { PostAt(Clock::time_point::min(), std::move(job)); }
    void PostAt(Clock::time_point at, Job job);
    // Whether the calling thread is this one.
    bool IsCurrent() const { return std::this_thread::get_id() == _thread.get_id(); }

    // What the thread waits in between jobs, instead of its own wait: Wait returns by
    // `until` or earlier (when Wake is called, from any thread).
    class Waiter {
    public:
        virtual ~Waiter() = default;
        virtual void Wait(Clock::time_point until) = 0;
        virtual void Wake() = 0;
    };
    // On the worker thread (in a job); nullptr restores the thread's own wait.
    void SetWaiter(Waiter* waiter);

    // One owner's jobs, which end with it: once Close returns (the owner's destructor
    // calls it) none of them runs any more, so they may use the owner freely.
    class Jobs {
    public:
        explicit Jobs(std::shared_ptr<WorkerThread> worker);
        ~Jobs() { Close(); }
        Jobs(const Jobs&) = delete;
        Jobs& operator=(const Jobs&) = delete;

        void Post(Job job) { PostAt(Clock::time_point::min(), std::move(job)); }
        void PostAt(Clock::time_point at, Job job);
        // Runs `job` on the worker, after those posted before it, and returns when it has run.
        void RunAndWait(Job job);
        // Waits for the owner's job that may be running; the others are dropped.
        void Close();
        WorkerThread& worker() const { return *_worker; }

    private:
        const std::shared_ptr<WorkerThread> _worker;
        const std::shared_ptr<bool> _closed = std::make_shared<bool>(false); // read and set on the worker only
    };

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    // Jobs by their time, then the order posted.
    std::multimap<std::pair<Clock::time_point, std::uint64_t>, Job> _jobs;
    std::uint64_t _posted = 0;
    Waiter* _waiter = nullptr;
    bool _stop = false;
    std::thread _thread;
};

} // namespace Platform
