#include "engine/PreferenceStore.h"

#include "support/LogCapture.h"
#include "support/ReportingChild.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

using Engine::PreferenceStore;

namespace {

// Long enough to spill over several pages, so a save rewrites more than one.
std::string TextFor(int counter)
{
    return std::string(3000 + counter % 1000, static_cast<char>('a' + counter % 26)) + std::to_string(counter);
}

// One complete saved state for `counter`. Every seventh save starts from a delete-all.
void WriteState(PreferenceStore& store, int counter)
{
    if (counter % 7 == 0)
        store.DeleteAll();
    store.SetInt("counter", counter);
    store.SetString("text", TextFor(counter));
    store.SetFloat("half", static_cast<float>(counter) * 0.5f);
    if (counter % 2 == 1)
        store.SetInt("odd", counter);
    else
        store.DeleteKey("odd");
}

void ExpectCompleteState(const PreferenceStore& store, int counter)
{
    if (counter == 0) {
        EXPECT_FALSE(store.HasKey("counter"));
        return;
    }
    EXPECT_EQ(store.GetString("text"), TextFor(counter));
    EXPECT_EQ(store.GetFloat("half"), static_cast<float>(counter) * 0.5f);
    EXPECT_EQ(store.HasKey("odd"), counter % 2 == 1);
    if (counter % 2 == 1) {
        EXPECT_EQ(store.GetInt("odd"), counter);
    }
}

// The child: save successive states as fast as it can, reporting each completed save.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int reportFd)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = PreferenceStore::Open(file);
    for (int counter = store->GetInt("counter") + 1; counter < 1'000'000; ++counter) {
        WriteState(*store, counter);
        if (!store->Save())
            _exit(2);
        if (write(reportFd, &counter, sizeof counter) != sizeof counter)
            _exit(3);
    }
    _exit(0);
}

} // namespace

TEST(PreferenceStoreKillTest, KilledWriterLeavesTheLastSavedState)
{
    TempFolder folder;
    const std::filesystem::path file = folder / PreferenceStore::kFileName;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 15'000);

    int saved = 0;
    int roundsWithSaves = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Now and then start over, so kills also land while the database is being created.
        if (round % 10 == 0) {
            std::filesystem::remove_all(folder.path());
            std::filesystem::create_directories(folder.path());
            saved = 0;
        }
        ReportingChild child;
        ASSERT_NO_FATAL_FAILURE(child.Start([&file](int reportFd) { SaveForever(file, reportFd); }));
        // Odd rounds let at least one save complete; even ones may kill it at any instant.
        if (round % 2 == 1) {
            ASSERT_TRUE(child.WaitForReport(std::chrono::seconds(5)));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        const int status = child.Kill();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        const int acknowledged = child.LastReported(saved);

        LogCapture log;
        auto store = PreferenceStore::Open(file);
        const int found = store->GetInt("counter");
        // The save after the last report may have committed before the child could report it.
        EXPECT_TRUE(found == acknowledged || found == acknowledged + 1)
            << "found " << found << ", last acknowledged " << acknowledged;
        ExpectCompleteState(*store, found);
        EXPECT_THAT(log.Errors(), testing::IsEmpty());
        roundsWithSaves += found > saved;
        saved = found;
        if (HasFailure())
            return;
    }
    EXPECT_GE(roundsWithSaves, 20);
}
