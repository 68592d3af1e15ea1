/*
 * Runs a child process that plays levels without end, kills it at a random moment and checks what
 * the preference file then holds. The child drives the shared saves manager and sends its level
 * position up a descriptor after each CompleteLevel that returns. The parent compares the last
 * such report with the record it reads from the file. All 40 rounds share one file, so each child
 * starts from whatever the previous kill left behind, and the parent carries the highest position
 * seen from round to round.
 */
#include "game/progress/SavesManager.h"

#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"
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

namespace {

using Engine::PreferenceStore;

constexpr std::size_t kCells = 40;

GlyphicaLevel LevelNamed(const std::string& name)
{
    // The quote has nine words, since the lone dash between spaces adds none. The check of
    // wordsSolved multiplies by that 9, so the two must change together.
    GlyphicaLevel level(10, 3, "The quick brown fox - jumps over the lazy dog.", "", "", std::vector<std::string>(kCells, "A"),
        std::vector<std::string>(kCells, "0"), {});
    level.name = name;
    return level;
}

// The child: plays levels the way the game screen drives the saves manager, as fast as it can,
// and reports the level position after every CompleteLevel that has returned.
[[noreturn]] void PlayForever(const std::filesystem::path& file, int reportFd)
{
    // The loop below has no end, so the kernel is asked to kill this process if the test process
    // dies first.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Engine::Runtime runtime;
    Engine::PlayerPrefs::Use(runtime, PreferenceStore::Open(file));
    SavesManager& saves = *SavesManager::Instance();
    saves.Initialize();
    GameSaves& gs = *saves.gameSaves();
    GameplaySaves& gp = *saves.gameplaySaves();
    // A save still in the guided tutorial is started over by the next Initialize. Without this
    // step a later round would begin at level 0 again and fall behind the position already
    // reported.
    if (gs.tutorialState <= TutorialState::Level1Step9FinishLastWord) {
        gs.tutorialState = TutorialState::Completed;
        saves.SaveData();
    }
    for (int turn = 0;; ++turn) {
        gs.attemptsNumber += 1;
        gs.lastLevelName = "level_" + std::to_string(gs.levelIndex);
        const GlyphicaLevel level = LevelNamed(gs.lastLevelName);
        // The store may hold a level that was under way when the last child was killed. That one
        // is played on, without a new set-up.
        if (!gp.started()) {
            gp.SetupLevelData(level);
            saves.SaveData();
        }
        for (std::size_t cell = 0; cell < kCells; ++cell) {
            gp.cellsStates[cell] = 1;
            gp.time += 0.25f;
            if (cell % 13 == 0)
                gp.IncrementMistakes(1);
        }
        gs.IncrementHints(turn % 2 == 0 ? 1 : -1);
        if (turn % 4 == 0)
            saves.OnApplicationFocus(turn % 8 == 0);
        // Turns 0, 3, 6 and so on end in a loss and send no report, while turns 1, 2, 4 and 5
        // complete a level.
        if (turn % 3 == 0) {
            saves.LooseCurrentLevel();
            if (gs.livesCount == 0)
                gs.IncrementLives(2);
            continue;
        }
        saves.CompleteLevel(level);
        const std::int32_t completed = gs.levelIndex;
        // The report goes out after CompleteLevel has returned, so a number the parent receives
        // stands for a level that must already be in the file. A failed write ends the child with
        // status 3, which the parent tells apart from its own kill.
        if (write(reportFd, &completed, sizeof completed) != sizeof completed)
            _exit(3);
    }
}

TEST(SavesKillTest, KilledPlayKeepsEveryCompletedLevelAndAWholeRecord)
{
    TempFolder folder;
    const std::filesystem::path file = folder / PreferenceStore::kFileName;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 20'000);

    std::int32_t acknowledged = 0;
    int roundsThatProgressed = 0;
    Engine::Runtime reading; // the record's brand-new values come from the authored constants
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ReportingChild child;
        ASSERT_NO_FATAL_FAILURE(child.Start([&file](int reportFd) { PlayForever(file, reportFd); }));
        // Odd rounds let a level complete first; even ones may land anywhere, start-up included.
        if (round % 2 == 1) {
            ASSERT_TRUE(child.WaitForReport(std::chrono::seconds(10)));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        const int status = child.Kill();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the player stopped by itself with " << WEXITSTATUS(status);
        const std::int32_t before = acknowledged;
        acknowledged = child.LastReported(acknowledged);

        LogCapture log;
        auto store = PreferenceStore::Open(file);
        // A kill during start-up can come before the first save. A missing key is accepted just as
        // long as no completed level is known.
        if (acknowledged == 0 && !store->HasKey(SavesManager::SAVE_DATA_KEY))
            continue;
        std::vector<std::string> problems;
        const SavesData saves = SavesData::FromJson(store->GetString(SavesManager::SAVE_DATA_KEY), problems);
        EXPECT_THAT(problems, testing::IsEmpty());
        // The file may be ahead of the report, because the kill can fall between the save and the
        // write to the descriptor. It must not be behind.
        EXPECT_GE(saves.gameSaves.levelIndex, acknowledged);
        // The record is written whole: counters that move together never disagree.
        EXPECT_EQ(saves.statisticsSaves.levelsCompleted, saves.gameSaves.levelIndex);
        EXPECT_EQ(saves.statisticsSaves.wordsSolved, 9 * saves.statisticsSaves.levelsCompleted);
        EXPECT_THAT(log.Errors(), testing::IsEmpty());
        // What the next round starts from is what was found, acknowledged or not.
        acknowledged = std::max(acknowledged, saves.gameSaves.levelIndex);
        roundsThatProgressed += acknowledged > before;
        if (HasFailure())
            return;
    }
    // The 20 odd rounds wait for a report, and a child reports after completing at least one level
    // beyond its starting point, so those rounds alone reach this number.
    EXPECT_GE(roundsThatProgressed, 20);
}

} // namespace
