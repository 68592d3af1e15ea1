#include "engine/PreferenceStore.h"

#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using Engine::PreferenceStore;

namespace {

// A store shaped like the game's: one large save record and a few small entries.
void Fill(PreferenceStore& store)
{
    store.SetString("SaveData", std::string(8000, 'x'));
    for (int i = 0; i < 20; ++i)
        store.SetInt("entry" + std::to_string(i), i);
}

} // namespace

// One save of a changed save record: a transaction flushed to disk.
static void BM_SaveChangedRecord(benchmark::State& state)
{
    const TempFolder folder;
    auto store = PreferenceStore::Open(folder / PreferenceStore::kFileName);
    Fill(*store);
    store->Save();
    int counter = 0;
    for (auto _ : state) {
        store->SetString("SaveData", std::string(8000, static_cast<char>('a' + ++counter % 26)));
        if (!store->Save())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveChangedRecord)->Unit(benchmark::kMillisecond);

// Opening at start-up: validation and loading every entry.
static void BM_OpenExisting(benchmark::State& state)
{
    const TempFolder folder;
    const std::filesystem::path file = folder / PreferenceStore::kFileName;
    {
        auto store = PreferenceStore::Open(file);
        Fill(*store);
        store->Save();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PreferenceStore::Open(file));
}
BENCHMARK(BM_OpenExisting)->Unit(benchmark::kMillisecond);
