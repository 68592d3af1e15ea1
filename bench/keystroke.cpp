#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystems.h"
#include "game/wiring/GameComponents.h"
#include "game/device/HapticController.h"
#include "game/puzzle/BoardTheme.h"
#include "game/puzzle/Keyboard.h"
#include "game/puzzle/KeyboardKey.h"
#include "game/puzzle/model/LevelsLoader.h"
#include "game/puzzle/Playfield.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/puzzle/model/PuzzleCell.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The shipped level with the most cells.
const GlyphicaLevel& LargestLevel()
{
    static const GlyphicaLevel level = [] {
        Engine::Runtime runtime; // the level index is a settings record of a run
        LevelsLoader loader;
        loader.Initialize();
        std::optional<GlyphicaLevel> largest;
        for (int position = 0; position < loader.levelsCount(); ++position)
            if (auto level = loader.LevelDataForLevelWithIndex(position, -1))
                if (!largest || level->solution.size() > largest->solution.size())
                    largest = std::move(level);
        return largest ? *largest : GlyphicaLevel{};
    }();
    return level;
}

// The board of the largest level over the keyboard, on a phone-sized screen.
struct Scene {
    Engine::Runtime runtime;
    Keyboard* keyboard = nullptr;
    Playfield* board = nullptr;

    Scene()
    {
        Engine::InstallUiSystems(runtime);
        runtime.screen().SetSize(1220, 2640);
        auto& root = runtime.CreateObject("Canvas");
        root.AddComponent<Engine::CanvasScaler>();
        root.AddComponent<Engine::Canvas>().SetTakesKeys(true);
        Engine::TemplateLibrary& templates = Engine::TemplateLibrary::Of(runtime);
        GameComponents::Register(templates);
        board = templates.Instantiate<Playfield>("Playfield", &root);
        keyboard = templates.Instantiate<Keyboard>("Keyboard", &root);
        board->rectTransform().Stretch({0, keyboard->transform().sizeDelta().y}, {0, -140});
        board->SetKeyboard(keyboard);
        Engine::Canvas::FitRootCanvases(runtime.screen());
        board->BuildPlayfieldWithLevel(LargestLevel());
        Frame();
    }
    void Frame()
    {
        runtime.simulatedClock()->Advance(kFrame);
        runtime.Tick();
    }
    // The answer of the active cell, or nothing once the grid is done.
    std::optional<std::string> ActiveAnswer() const
    {
        const int active = board->activeCell();
        if (active < 0)
            return std::nullopt;
        return board->cells()[static_cast<std::size_t>(active)]->letter();
    }
    // A typable key that is not the active cell's answer.
    std::string WrongKey() const
    {
        const std::string answer = ActiveAnswer().value_or("");
        for (const auto& row : keyboard->characters())
            for (const std::string& value : row)
                if (value != answer && keyboard->GetKey(value)->typable())
                    return value;
        return answer;
    }
};

// A fresh board once the current one has been typed to the end (timing paused).
// The old runtime goes first: only one is current at a time.
void KeepTypable(std::unique_ptr<Scene>& scene)
{
    if (!scene->ActiveAnswer()) {
        scene.reset();
        scene = std::make_unique<Scene>();
    }
}

// A press at `at` outside the timing, then the timed frame of its release.
void TimedRelease(benchmark::State& state, Scene& scene, Engine::Vector2 at)
{
    scene.runtime.input().QueuePointer({Engine::PointerEvent::Type::Down, at});
    scene.Frame();
    scene.runtime.input().QueuePointer({Engine::PointerEvent::Type::Up, at});
    state.ResumeTiming();
    scene.Frame();
}

// From the finger's release on the key to the end of the frame that shows it:
// the pointer routed, the letter judged, the solve's bookkeeping, every view
// changed and laid out. The press happens outside the timing.
void BM_ReleaseRightLetter(benchmark::State& state)
{
    auto scene = std::make_unique<Scene>();
    for (auto _ : state) {
        state.PauseTiming();
        KeepTypable(scene);
        TimedRelease(state, *scene, scene->keyboard->GetKeyPosition(*scene->ActiveAnswer()));
    }
}
BENCHMARK(BM_ReleaseRightLetter)->Unit(benchmark::kMicrosecond);

// Where on the largest level a right letter is typed: its first letters, or the
// letters just before its last one (every row but a few finished).
enum class Stage { Start, End };
constexpr int kLettersPerStage = 10;

// Cells still unsolved; the gaps of a finished line fill themselves.
int Unsolved(const Scene& scene)
{
    const auto& cells = scene.board->model().cells();
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const PuzzleCell& cell) { return !cell.solved(); }));
}

// The animations of the letter before have played out, as between two keystrokes of a player.
void Settle(Scene& scene)
{
    scene.runtime.simulatedClock()->Advance(1.0);
    scene.runtime.Tick();
}

// A fresh board of the largest level, typed up to the stage.
std::unique_ptr<Scene> SceneAt(Stage stage)
{
    auto scene = std::make_unique<Scene>();
    if (stage == Stage::End)
        while (Unsolved(*scene) > kLettersPerStage + 1) {
            scene->board->KeyPressed(*scene->ActiveAnswer());
            Settle(*scene);
        }
    return scene;
}

// A right letter at the start or near the end of the largest level: the whole
// release frame, or the board's part alone. The last letter (which completes
// the level) is never timed.
void RightLetterAt(benchmark::State& state, Stage stage, bool boardOnly)
{
    auto scene = SceneAt(stage);
    int typed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (typed == kLettersPerStage || Unsolved(*scene) <= 1) {
            scene.reset(); // only one runtime is current at a time
            scene = SceneAt(stage);
            typed = 0;
        }
        ++typed;
        Settle(*scene);
        const std::string answer = *scene->ActiveAnswer();
        if (boardOnly) {
            state.ResumeTiming();
            scene->board->KeyPressed(answer);
            scene->Frame();
        } else {
            TimedRelease(state, *scene, scene->keyboard->GetKeyPosition(answer));
        }
    }
}

void BM_ReleaseRightLetterAt(benchmark::State& state, Stage stage) { RightLetterAt(state, stage, false); }
void BM_BoardRightLetterAt(benchmark::State& state, Stage stage) { RightLetterAt(state, stage, true); }
BENCHMARK_CAPTURE(BM_ReleaseRightLetterAt, start, Stage::Start)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReleaseRightLetterAt, end, Stage::End)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BoardRightLetterAt, start, Stage::Start)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BoardRightLetterAt, end, Stage::End)->Unit(benchmark::kMicrosecond);

void BM_ReleaseWrongLetter(benchmark::State& state)
{
    Scene scene;
    const Engine::Vector2 at = scene.keyboard->GetKeyPosition(scene.WrongKey());
    for (auto _ : state) {
        state.PauseTiming();
        TimedRelease(state, scene, at);
    }
}
BENCHMARK(BM_ReleaseWrongLetter)->Unit(benchmark::kMicrosecond);

// The physical keyboard's letter: the same release path, found by its key's place.
void BM_PhysicalRightLetter(benchmark::State& state)
{
    auto scene = std::make_unique<Scene>();
    for (auto _ : state) {
        state.PauseTiming();
        KeepTypable(scene);
        const auto code = Engine::KeyForLetter(scene->ActiveAnswer()->front());
        scene->runtime.input().PressKey(code.value_or(Engine::KeyCode::A));
        state.ResumeTiming();
        scene->Frame();
        state.PauseTiming();
        scene->runtime.input().ReleaseKey(code.value_or(Engine::KeyCode::A));
        scene->Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhysicalRightLetter)->Unit(benchmark::kMicrosecond);

// The board's part alone: the letter handed straight to the board, then the frame.
void BM_BoardRightLetter(benchmark::State& state)
{
    auto scene = std::make_unique<Scene>();
    for (auto _ : state) {
        state.PauseTiming();
        KeepTypable(scene);
        const std::string answer = *scene->ActiveAnswer();
        state.ResumeTiming();
        scene->board->KeyPressed(answer);
        scene->Frame();
    }
}
BENCHMARK(BM_BoardRightLetter)->Unit(benchmark::kMicrosecond);

// A release where there is no key: the pointer's routing (the hit test of the
// whole screen) without any typing, the share of the release the board does not add.
void BM_ReleaseOffTheKeys(benchmark::State& state)
{
    Scene scene;
    const Engine::Vector2 at = scene.keyboard->GetKeyPosition("Q") + Engine::Vector2{0, -100};
    for (auto _ : state) {
        state.PauseTiming();
        TimedRelease(state, scene, at);
    }
}
BENCHMARK(BM_ReleaseOffTheKeys)->Unit(benchmark::kMicrosecond);

// A frame with nothing typed, for comparison.
void BM_IdleFrame(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
        scene.Frame();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
