// Whole-process start-up: from starting the game headless to its answer after
// its first frame, and after ten. Beside them: the whole way from launch to the
// main screen's first interactive frame (the splash of both scenes and the
// overlay's fade, 2.6 s of simulated time), and `--version`, what a process
// costs that loads nothing. (The headless driver waits for work on other
// threads before each frame, so a slow remote-configuration server would show
// here by design; the window never waits for it.)
#include "engine/PreferenceStore.h"
#include "game/progress/SavesData.h"
#include "game/progress/SavesManager.h"
#include "support/DriverProcess.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// state.range(0): the frames to run before the game answers.
void BM_LaunchWithoutAnAddress(benchmark::State& state)
{
    TempFolder data;
    const std::string script = "wait " + std::to_string(static_cast<double>(state.range(0)) / 60.0) + "\ndump\n";
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        DriverSession game(data.path());
        game.Send(script);
        const bool answered = game.ReadDump().has_value();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        game.Send("quit\n");
        game.Finish();
        if (!answered)
            state.SkipWithError("the game did not answer");
    }
}

// A returning player, whose first screen is the main screen.
void BM_LaunchToTheMainScreen(benchmark::State& state)
{
    TempFolder data;
    {
        SavesData returning;
        returning.gameSaves.tutorialState = TutorialState::Completed;
        returning.gameSaves.levelIndex = 12;
        auto store = Engine::PreferenceStore::Open(data / Engine::PreferenceStore::kFileName);
        store->SetString(SavesManager::SAVE_DATA_KEY, returning.ToJson());
        store->Save();
    }
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        DriverSession game(data.path());
        game.Send("wait 2.6\ndump\n");
        const auto dump = game.ReadDump();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        game.Send("quit\n");
        game.Finish();
        if (!dump || (*dump)["screen"] != "Main" || (*dump)["header"].is_null())
            state.SkipWithError("the main screen was not up");
    }
}

void BM_Version(benchmark::State& state)
{
    const GameExec version({"--version"});
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDOUT_FILENO);
            version.Exec();
        }
        int status = 0;
        waitpid(child, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("--version failed");
    }
}

BENCHMARK(BM_LaunchToTheMainScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Version)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LaunchWithoutAnAddress)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
