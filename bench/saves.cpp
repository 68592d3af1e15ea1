#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"
#include "game/progress/AvatarsData.h"
#include "game/progress/GameConstants.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using Engine::PreferenceStore;

namespace {

// A player some 150 levels in, halfway through a 10-wide level.
SavesData RealisticSave()
{
    SavesData saves;
    GameSaves& g = saves.gameSaves;
    g.tutorialState = TutorialState::Completed;
    g.userAvatarId = "avatar_bear";
    g.levelIndex = 150;
    g.hintsCount = 7;
    g.userIqIncrement = 31;
    g.dailyLevels = 2;
    g.dayTimestamp = TimeManager::Days();
    g.liveAddTimestamp = TimeManager::UnixUtcNow() - 600;
    g.livesCount = 3;
    for (int i = 0; i < 40; ++i)
        g.failedLevels.push_back("level_" + std::to_string(i * 3));
    g.avatarsStates = {{"avatar_bear", 1}, {"avatar_hare", 2}, {"avatar_deer", 2}, {"avatar_otter", 4}};
    g.lastLevelName = "level_150";
    g.lastUserIQLevel = 131;
    GlyphicaLevel level(10, 150, "quote", "", "", std::vector<std::string>(100, "A"), std::vector<std::string>(100, "0"), {});
    level.name = "level_150";
    saves.gameplaySaves.SetupLevelData(level);
    for (int i = 0; i < 50; ++i)
        saves.gameplaySaves.cellsStates[i * 2] = 1;
    saves.gameplaySaves.time = 143.27f;
    saves.statisticsSaves = {110, 150, 1480, 9100, 0, 0, 0, 0, 38, 96.4f, 4, 17};
    return saves;
}

// A store holding the realistic save, the way a returning player's device has it.
std::unique_ptr<PreferenceStore> StoreWithSave(const std::filesystem::path& file)
{
    auto store = PreferenceStore::Open(file);
    store->SetString(SavesManager::SAVE_DATA_KEY, RealisticSave().ToJson());
    store->Save();
    return store;
}

} // namespace

// One SaveData(): serialise the record, store the text and flush the transaction to disk.
static void BM_SaveData(benchmark::State& state)
{
    const TempFolder folder;
    Engine::Runtime runtime;
    Engine::PlayerPrefs::Use(runtime, StoreWithSave(folder / PreferenceStore::kFileName));
    SavesManager& manager = *SavesManager::Instance();
    manager.Initialize();
    state.counters["bytes"] = static_cast<double>(SavesManager::saves()->ToJson().size());
    for (auto _ : state) {
        SavesManager::gameplaySaves()->time += 0.016f;
        if (!manager.SaveData())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

// Serialising the record alone, to tell the JSON cost from the disk's.
static void BM_SerialiseOnly(benchmark::State& state)
{
    const SavesData saves = RealisticSave();
    for (auto _ : state)
        benchmark::DoNotOptimize(saves.ToJson());
}
BENCHMARK(BM_SerialiseOnly)->Unit(benchmark::kMicrosecond);

// A cold Initialize() at start-up: the settings records read from their files, the stored
// text parsed, the repair pass and the flushed write-back. Opening the store is not counted.
static void BM_InitializeCold(benchmark::State& state)
{
    const TempFolder folder;
    const std::filesystem::path file = folder / PreferenceStore::kFileName;
    StoreWithSave(file);
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh runtime reads the settings records again.
        auto runtime = std::make_unique<Engine::Runtime>();
        Engine::PlayerPrefs::Use(*runtime, PreferenceStore::Open(file));
        SavesManager& manager = *SavesManager::Instance();
        state.ResumeTiming();
        manager.Initialize();
        benchmark::DoNotOptimize(SavesManager::gameSaves());
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitializeCold)->Unit(benchmark::kMicrosecond);
