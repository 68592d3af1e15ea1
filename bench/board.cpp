#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiSystems.h"
#include "game/wiring/GameComponents.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/BoardTheme.h"
#include "game/puzzle/Keyboard.h"
#include "game/puzzle/KeyboardTheme.h"
#include "game/puzzle/model/LevelsLoader.h"
#include "game/puzzle/Playfield.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace Engine;

namespace {

// The shipped level with the most cells.
const GlyphicaLevel& LargestLevel()
{
    static const GlyphicaLevel largest = [] {
        Engine::Runtime runtime; // the level index is a settings record of a run
        LevelsLoader loader;
        loader.Initialize();
        std::optional<GlyphicaLevel> best;
        for (int index = 0; index < loader.levelsCount(); ++index) {
            auto level = loader.LevelDataForLevelWithIndex(index, -1);
            if (level && (!best || level->puzzle.size() > best->puzzle.size()))
                best = std::move(level);
        }
        if (!best)
            throw std::runtime_error("no shipped level");
        return *best;
    }();
    return largest;
}

// A phone screen with saves in memory, a canvas, a keyboard and an unbuilt board.
struct Screen {
    std::unique_ptr<Runtime> runtime;
    Keyboard* keyboard = nullptr;
    Playfield* board = nullptr;

    Screen()
    {
        runtime = std::make_unique<Runtime>();
        InstallUiSystems(*runtime);
        TweenManager::Of(*runtime);
        runtime->screen().SetSize(540, 1170);
        SavesManager::Instance()->Initialize();
        SavesManager::gameplaySaves()->SetupLevelData(LargestLevel());
        // The look and the templates are read once a run, before any board is built.
        BoardTheme::Instance();
        KeyboardTheme::Instance();
        TemplateLibrary& templates = TemplateLibrary::Of(*runtime);
        GameComponents::Register(templates);
        templates.Load("Playfield");
        templates.Load("Keyboard");
    }

    void Build()
    {
        SceneObject& canvas = runtime->CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        TemplateLibrary& templates = TemplateLibrary::Of(*runtime);
        board = templates.Instantiate<Playfield>("Playfield", &canvas);
        board->rectTransform().Stretch({0.0f, 540.0f}, {0.0f, -140.0f});
        keyboard = templates.Instantiate<Keyboard>("Keyboard", &canvas);
        Canvas::FitRootCanvases(runtime->screen());
        board->SetKeyboard(keyboard);
        board->BuildPlayfieldWithLevel(LargestLevel());
    }
};

// Templates, every row, cell and clue, the key states and the first layout.
void BM_BuildLargestBoard(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        state.ResumeTiming();
        screen->Build();
        benchmark::DoNotOptimize(screen->board);
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(LargestLevel().puzzle.size());
}
BENCHMARK(BM_BuildLargestBoard)->Unit(benchmark::kMicrosecond);

// What a run pays once before its first board: the board's and the keyboard's
// descriptions read, checked and kept (each a trial build), with their themes.
void BM_ReadBoardTemplates(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<Runtime>();
        BoardTheme::Instance();
        KeyboardTheme::Instance();
        TemplateLibrary& templates = TemplateLibrary::Of(*runtime);
        GameComponents::Register(templates);
        state.ResumeTiming();
        benchmark::DoNotOptimize(templates.Load("Playfield"));
        benchmark::DoNotOptimize(templates.Load("Keyboard"));
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadBoardTemplates)->Unit(benchmark::kMicrosecond);

// One finger lifted off a key of the on-screen keyboard, up to every view showing
// the result: the right letter of the active cell, or a wrong one.
void Keystroke(benchmark::State& state, bool right)
{
    std::unique_ptr<Screen> screen;
    auto fresh = [&] {
        screen.reset();
        screen = std::make_unique<Screen>();
        screen->Build();
        screen->runtime->Tick(); // lays the keys out
    };
    fresh();
    for (auto _ : state) {
        state.PauseTiming();
        // The previous letter's animations play out, as they would between two keystrokes.
        screen->runtime->simulatedClock()->Advance(1.0);
        screen->runtime->Tick();
        if (screen->board->activeCell() < 0)
            fresh();
        const PuzzleCell& cell = screen->board->model().cells()[static_cast<std::size_t>(screen->board->activeCell())];
        const std::string value = right ? cell.letter() : (cell.letter() == "E" ? "A" : "E");
        PointerEventData data;
        data.position = screen->keyboard->GetKeyPosition(value);
        screen->keyboard->OnPointerDown(data);
        state.ResumeTiming();
        screen->keyboard->OnPointerUp(data);
    }
}

void BM_KeystrokeRight(benchmark::State& state) { Keystroke(state, true); }
void BM_KeystrokeWrong(benchmark::State& state) { Keystroke(state, false); }
BENCHMARK(BM_KeystrokeRight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeWrong)->Unit(benchmark::kMicrosecond);

} // namespace

