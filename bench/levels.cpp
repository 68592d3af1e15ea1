// Parsing a shipped level and building its puzzle, one benchmark per level plus
// the whole set:  build/release/bench_levels --benchmark_filter=AllLevels

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/puzzle/model/GlyphicaLevel.h"
#include "game/puzzle/model/LevelsLoader.h"
#include "game/puzzle/model/PuzzleModel.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// One level's name, which becomes its benchmark's suffix, and its raw JSON, kept unparsed so that
// every iteration pays for the parsing.
struct LevelText {
    std::string name;
    std::string text;
};

// The files are read once: the figure is parse + build, not disk access.
const std::vector<LevelText>& ShippedLevels()
{
    static const std::vector<LevelText> levels = [] {
        std::vector<LevelText> texts;
        Engine::Runtime runtime; // the level index is a settings record of a run
        LevelsLoader loader;
        loader.Initialize();
        for (int position = 0; position < loader.levelsCount(); ++position) {
            const auto level = loader.LevelDataForLevelWithIndex(position, -1);
            // A level that does not load is left out, so an index into this list can differ from
            // the loader's position.
            if (!level)
                continue;
            if (auto text = Engine::Resources::LoadText(LevelsLoader::ResourcePath(level->name)))
                texts.push_back({level->name, std::move(*text)});
        }
        return texts;
    }();
    return levels;
}

// The timed work, from JSON text to a puzzle with its first cell active; text that does not parse
// marks the run as failed with the parser's message.
void ParseAndBuild(const std::string& text, benchmark::State& state)
{
    std::string error;
    auto level = GlyphicaLevel::FromJson(text, error);
    if (!level) {
        state.SkipWithError(error.c_str());
        return;
    }
    PuzzleModel model(*level);
    model.InitializeKeyStates();
    model.ActivateFirst();
    benchmark::DoNotOptimize(model.activeCell());
}

void BM_Level(benchmark::State& state, std::size_t index)
{
    const std::string& text = ShippedLevels()[index].text;
    for (auto _ : state)
        ParseAndBuild(text, state);
}

void BM_AllLevels(benchmark::State& state)
{
    // Fetched before the loop, so a first call that reads the files stays out of the timing.
    const auto& levels = ShippedLevels();
    for (auto _ : state)
        for (const LevelText& level : levels)
            ParseAndBuild(level.text, state);
    // Counts levels, not passes: 10 iterations over 300 levels give 3000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * levels.size()));
}
BENCHMARK(BM_AllLevels)->Unit(benchmark::kMillisecond);

// Runs during static initialization, since the names come from the loaded levels; each `k` is
// passed to BM_Level as its index.
const bool registered = [] {
    for (std::size_t k = 0; k < ShippedLevels().size(); ++k)
        benchmark::RegisterBenchmark(("BM_Level/" + ShippedLevels()[k].name).c_str(), BM_Level, k)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
