// One frame of the game screen mid-level: a 7 x 6 level with locks, a few
// cells solved, the clock running, the keyboard in; the logic of the frame
// (input routing, updates, tweens, layout), without drawing. And the frame
// after a resize on the largest level, which lays the whole screen out again.
#include "app/PhoneScreen.h"
#include "engine/Runtime.h"
#include "engine/KeyCode.h"
#include "engine/SimulatedClock.h"
#include "engine/sdl/TtfFontCache.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/wiring/GameComponents.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/model/LevelsLoader.h"
#include "game/puzzle/Playfield.h"
#include "game/screens/ScreenGameController.h"
#include "game/screens/ScreenManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The shipped level with the most cells, by its index.
int LargestLevel()
{
    LevelsLoader& levels = *LevelsLoader::Instance();
    int best = 0;
    std::size_t most = 0;
    for (int k = 0; k < levels.levelsCount(); ++k)
        if (const auto level = levels.LevelDataForLevelWithIndex(k, -1); level && level->solution.size() > most) {
            most = level->solution.size();
            best = k;
        }
    return best;
}

struct MidLevel {
    // `levelIndex` < 0: the largest level; `packagedFonts`: text measured with the
    // game's fonts, as the game does, instead of the engine's approximation.
    explicit MidLevel(int levelIndex = 29, bool packagedFonts = false)
    {
        runtime.emplace();
        if (packagedFonts)
            runtime->SetFontMetrics(std::make_shared<Engine::TtfFontMetrics>(std::make_shared<Engine::TtfFontCache>()));
        runtime->screen().SetSize(PhoneScreen::kWidth, PhoneScreen::kHeight);
        runtime->screen().SetMetrics(PhoneScreen::kMetrics);
        GameComponents::Register(Engine::TemplateLibrary::Of(*runtime));
        SavesManager::Instance()->Initialize();
        LevelsLoader::Instance()->Initialize();
        GameSaves& game = *SavesManager::gameSaves();
        game.tutorialState = TutorialState::Completed;
        game.levelIndex = levelIndex < 0 ? LargestLevel() : levelIndex;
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
    // Half the expected time leaves room for rounding: 600 frames should add 10 s, and less than 5
    // s fails the run.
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
    // A trial press before timing: if the selection stays put, the loop would only measure idle
    // frames.
    input.PressKey(Engine::KeyCode::RightArrow);
    level.Frame();
    input.ReleaseKey(Engine::KeyCode::RightArrow);
    if (board.activeCell() == first) {
        state.SkipWithError("the arrow did not reach the board");
        return;
    }
    // The trial went right, so the first timed key goes left and the selection then swings back
    // and forth instead of running to the edge.
    bool right = false;
    for (auto _ : state) {
        const Engine::KeyCode key = right ? Engine::KeyCode::RightArrow : Engine::KeyCode::LeftArrow;
        input.PressKey(key);
        level.Frame();
        // Released after the frame, so the next iteration's key counts as a new press.
        input.ReleaseKey(key);
        right = !right;
    }
}
BENCHMARK(BM_GameScreenFrameWithAnArrowKey)->Unit(benchmark::kMicrosecond);

// A window resized back and forth between a phone's shape and a landscape
// desktop's, a frame each: the frame that follows a resize lays the game screen
// out again (its parts, the board's cells and clues, the keys) for the largest
// level, its text measured with the packaged fonts.
void BM_GameScreenLayoutAfterAResize(benchmark::State& state)
{
    MidLevel level(-1, true);
    if (!level.screen) {
        state.SkipWithError("the game screen did not open");
        return;
    }
    const Playfield& board = *level.screen->playfield();
    bool wide = false;
    float cells[2] = {board.layout().cell, 0.0f}; // the phone's, then the desktop's
    for (auto _ : state) {
        wide = !wide;
        level.runtime->screen().SetSize(wide ? 1280 : PhoneScreen::kWidth, wide ? 720 : PhoneScreen::kHeight);
        level.Frame();
        cells[wide ? 1 : 0] = board.layout().cell;
    }
    // Each size laid the board out anew.
    if (cells[0] <= 0.0f || cells[1] <= 0.0f || cells[0] == cells[1])
        state.SkipWithError(("the board did not follow the screen: " + std::to_string(cells[0]) + " " + std::to_string(cells[1])).c_str());
}
BENCHMARK(BM_GameScreenLayoutAfterAResize)->Unit(benchmark::kMicrosecond);

} // namespace
