/*
 * Checks the order in which a worker runs its jobs, the end of jobs posted through an owner, and
 * the sharing of one worker within a runtime. Where jobs write results, the test blocks on a
 * promise or RunAndWait before reading them.
 */
#include "platform/WorkerThread.h"

#include "engine/Runtime.h"

#include <gmock/gmock.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Platform::WorkerThread;
using testing::ElementsAre;

TEST(WorkerThreadTest, JobsRunOneAtATimeInTheOrderPostedAndTimedOnesNotBeforeTheirTime)
{
    WorkerThread worker;
    std::mutex mutex;
    std::vector<std::string> ran;
    std::promise<void> last;
    const auto note = [&](std::string what) {
        std::lock_guard lock(mutex);
        ran.push_back(std::move(what));
    };
    const auto posted = WorkerThread::Clock::now();
    const auto later = posted + std::chrono::milliseconds(30);
    WorkerThread::Clock::time_point timedRanAt;
    // Posted first yet expected last: its time decides, not its place in the queue.
    worker.PostAt(later, [&] {
        timedRanAt = WorkerThread::Clock::now();
        note("timed");
        last.set_value();
    });
    worker.Post([&] { note("first"); });
    worker.Post([&] {
        EXPECT_TRUE(worker.IsCurrent());
        note("second");
    });
    // The timed job sets the promise as its last step, so ran and timedRanAt can be read without
    // the mutex after this.
    last.get_future().wait();
    EXPECT_THAT(ran, ElementsAre("first", "second", "timed"));
    EXPECT_GE(timedRanAt, later);
    EXPECT_FALSE(worker.IsCurrent());
}

TEST(WorkerThreadTest, AnOwnersJobsEndWithIt)
{
    WorkerThread worker;
    int ran = 0;
    {
        // The worker lives on the stack, so the shared_ptr gets a deleter that does nothing.
        WorkerThread::Jobs jobs(std::shared_ptr<WorkerThread>(&worker, [](WorkerThread*) {}));
        jobs.Post([&] { ++ran; });
        jobs.PostAt(WorkerThread::Clock::now() + std::chrono::milliseconds(20), [&] { ran += 100; });
        jobs.RunAndWait([&] { ran += 10; });
        EXPECT_EQ(ran, 11) << "after the jobs posted before it";
    } // closed before the timed one's time
    std::promise<void> after;
    // Due after the 20 ms job would have been, so a job that outlived its owner would make the
    // total 111.
    worker.PostAt(WorkerThread::Clock::now() + std::chrono::milliseconds(40), [&] { after.set_value(); });
    after.get_future().wait();
    EXPECT_EQ(ran, 11);
}

TEST(WorkerThreadTest, ARuntimesServicesShareOneWorker)
{
    // Held past the first runtime, so the old worker's address cannot be reused and the inequality
    // below stays meaningful.
    std::shared_ptr<WorkerThread> first, second;
    {
        Engine::Runtime runtime;
        first = WorkerThread::Shared();
        second = WorkerThread::Shared();
        EXPECT_EQ(first, second);
    }
    Engine::Runtime next;
    EXPECT_NE(WorkerThread::Shared(), first) << "a new runtime starts its own";
}

} // namespace
