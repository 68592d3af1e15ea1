// One frame of the game screen mid-level: a 7 x 6 level with locks, a few
// cells solved, the clock running, the keyboard in; the logic of the frame
// (input routing, updates, tweens, layout), without drawing.
#include "app/PhoneScreen.h"
#include "engine/Runtime.h"
#include "engine/KeyCode.h"
#include "engine/SimulatedClock.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/core/GameComponents.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/LevelsLoader.h"
#include "game/puzzle/Playfield.h"
#include "game/screens/ScreenGameController.h"
#include "game/screens/ScreenManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct MidLevel {
    MidLevel()
    {
        runtime.emplace();
        runtime->screen().SetSize(PhoneScreen::kWidth, PhoneScreen::kHeight);
        runtime->screen().SetMetrics(PhoneScreen::kMetrics);
        GameComponents::Register(Engine::TemplateLibrary::Of(*runtime));
        SavesManager::Instance()->Initialize();
        LevelsLoader::Instance()->Initialize();
        GameSaves& game = *SavesManager::gameSaves();
        game.tutorialState = TutorialState::Completed;
        game.levelIndex = 29;
        ScreenManager::Instance()->SwitchScreen(GameScreen::Game, true);
        Run(1.0);
        screen = dynamic_cast<ScreenGameController*>(ScreenManager::Instance()->activeScreen());
        if (!screen || !screen->playfield() || !screen->playfield()->built())
            return;
        const PuzzleModel& model = screen->playfield()->model();
        for (int typed = 0; typed < 4 && screen->playfield()->activeCell() >= 0; ++typed)
            screen->playfield()->KeyPressed(model.cells()[static_cast<std::size_t>(screen->playfield()->activeCell())].letter());
        Run(2.0);
    }
    void Run(double seconds)
    {
        for (double left = seconds; left > 0; left -= kFrame)
            Frame();
    }
    void Frame()
    {
        runtime->simulatedClock()->Advance(kFrame);
        runtime->Tick();
    }

    std::optional<Engine::Runtime> runtime;
    ScreenGameController* screen = nullptr;
};

void BM_GameScreenFrameMidLevel(benchmark::State& state)
{
    MidLevel level;
    if (!level.screen) {
        state.SkipWithError("the game screen did not open");
        return;
    }
    const float before = SavesManager::gameplaySaves()->time;
    for (auto _ : state)
        level.Frame();
    // The frames really ran: the level's clock moved with them.
    const double ran = SavesManager::gameplaySaves()->time - before;
    if (ran < 0.5 * kFrame * static_cast<double>(state.iterations()))
        state.SkipWithError("the level clock did not run");
}
BENCHMARK(BM_GameScreenFrameMidLevel)->Unit(benchmark::kMicrosecond);

// The same, with an arrow key in every frame: the selection moves, the clues
// and key states follow and the board glides to the new row.
void BM_GameScreenFrameWithAnArrowKey(benchmark::State& state)
{
    MidLevel level;
    if (!level.screen) {
        state.SkipWithError("the game screen did not open");
        return;
    }
    Engine::Input& input = level.runtime->input();
    Playfield& board = *level.screen->playfield();
    const int first = board.activeCell();
    input.PressKey(Engine::KeyCode::RightArrow);
    level.Frame();
    input.ReleaseKey(Engine::KeyCode::RightArrow);
    if (board.activeCell() == first) {
        state.SkipWithError("the arrow did not reach the board");
        return;
    }
    bool right = false;
    for (auto _ : state) {
        const Engine::KeyCode key = right ? Engine::KeyCode::RightArrow : Engine::KeyCode::LeftArrow;
        input.PressKey(key);
        level.Frame();
        input.ReleaseKey(key);
        right = !right;
    }
}
BENCHMARK(BM_GameScreenFrameWithAnArrowKey)->Unit(benchmark::kMicrosecond);

} // namespace
