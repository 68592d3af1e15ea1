/*
 * Checks who may hold a folder by taking it repeatedly and reading the state of each result. The
 * lock lives as long as its `FolderLock` object, so the tests end that object, or the process
 * owning it, at a chosen point and then take the folder again.
 */
#include "engine/FolderLock.h"

#include "support/ReportingChild.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <optional>

extern char** environ;

using Engine::FolderLock;

namespace {

TEST(FolderLockTest, AFolderIsHeldByOneTakerUntilItLetsGo)
{
    TempFolder folder;
    // Held in an optional so that `reset()` can end the lock in the middle of the test.
    std::optional<FolderLock> first(FolderLock::Take(folder.path()));
    ASSERT_EQ(first->state(), FolderLock::State::Held) << first->why();
    EXPECT_EQ(FolderLock::Take(folder.path()).state(), FolderLock::State::InUse);
    // Were the first refused take to free the holder's lock when destroyed, this one would be
    // Held.
    EXPECT_EQ(FolderLock::Take(folder.path()).state(), FolderLock::State::InUse) << "a refused take leaves nothing behind";
    first.reset();
    EXPECT_EQ(FolderLock::Take(folder.path()).state(), FolderLock::State::Held);

    const FolderLock missing = FolderLock::Take(folder / "missing");
    EXPECT_EQ(missing.state(), FolderLock::State::Unavailable);
    EXPECT_FALSE(missing.why().empty());
}

TEST(FolderLockTest, AKilledHolderLetsGo)
{
    TempFolder folder;
    ReportingChild holder;
    ASSERT_NO_FATAL_FAILURE(holder.Start([&folder](int reportFd) {
        const FolderLock lock = FolderLock::Take(folder.path());
        const std::int32_t held = lock.state() == FolderLock::State::Held;
        if (write(reportFd, &held, sizeof held) != sizeof held)
            _exit(2);
        // Keeps `lock` in scope; returning would release it through its destructor, and the kill
        // would prove nothing.
        pause();
    }));
    ASSERT_TRUE(holder.WaitForReport(std::chrono::seconds(30)));
    EXPECT_EQ(FolderLock::Take(folder.path()).state(), FolderLock::State::InUse);
    holder.Kill();
    // The child reports 1 only if its own take was Held, so the InUse above came from a real
    // holder.
    ASSERT_EQ(holder.LastReported(0), 1);
    EXPECT_EQ(FolderLock::Take(folder.path()).state(), FolderLock::State::Held);
}

// A browser the game opened may outlive it; the folder must not stay taken with it.
TEST(FolderLockTest, AProgramTheHolderStartsDoesNotHoldIt)
{
    TempFolder folder;
    std::optional<FolderLock> lock(FolderLock::Take(folder.path()));
    ASSERT_EQ(lock->state(), FolderLock::State::Held);
    pid_t program = -1;
    char sleep[] = "sleep", seconds[] = "300";
    char* argv[] = {sleep, seconds, nullptr};
    // With no file actions or attributes, the program inherits each descriptor not marked
    // close-on-exec.
    ASSERT_EQ(posix_spawnp(&program, "sleep", nullptr, nullptr, argv, environ), 0);
    // Let go while the program still runs: a lock descriptor it had inherited would show in the
    // next take.
    lock.reset();
    EXPECT_EQ(FolderLock::Take(folder.path()).state(), FolderLock::State::Held);
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
}

} // namespace
