/*
 * Puts a playable board together for tests: runtime, UI systems, saves, fake vibrator and a driver
 * that runs frames. A test calls Build first, since board and keyboard are null until then, then
 * acts through Type or TapCell and reads the cells, the save and the recorded events. The saves
 * belong to a shared SavesManager, and Build overwrites their tutorial state and level.
 */
#pragma once

#include "app/HeadlessDriver.h"
#include "engine/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystems.h"
#include "game/device/HapticController.h"
#include "game/device/SoundController.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "engine/ui/Label.h"
#include "game/puzzle/BoardTheme.h"
#include "game/puzzle/Keyboard.h"
#include "game/puzzle/Playfield.h"
#include "game/puzzle/PlayfieldCell.h"
#include "support/GameTemplates.h"
#include "support/InstallFakeVibrator.h"
#include "game/puzzle/PuzzleFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A phone-sized screen (1220 x 2643 canvas units) with a board of a known size
// above the keyboard, fresh saves in memory, and every board event written down.
class BoardFixture : public testing::Test {
protected:
    static constexpr float kBoardHeight = 1000.0f;

    BoardFixture()
    {
        Engine::InstallUiSystems(runtime);
        Engine::TweenManager::Of(runtime);
        // Scaled to 1220 canvas units across, the height becomes 1170 × 1220 / 540, about 2643.
        runtime.screen().SetSize(540, 1170);
        SavesManager::Instance()->Initialize();
        HapticController::Instance()->Initialize();

        _listening.push_back(Playfield::OnNeedToAnimateSmile.Subscribe([this] { events.push_back("smile"); }));
        _listening.push_back(Playfield::OnNeedToAnimateMistake.Subscribe([this] { events.push_back("mistake"); }));
        _listening.push_back(Playfield::OnNeedToAnimateGlee.Subscribe([this] { events.push_back("glee"); }));
        _listening.push_back(Playfield::OnLevelSolved.Subscribe([this](float seconds) {
            events.push_back("solved");
            solvedSeconds.push_back(seconds);
        }));
    }

    // Builds `level` on a fresh gameplay save; `solvedCells` are marked solved in it first.
    Playfield& Build(const GlyphicaLevel& level, std::vector<int> solvedCells = {},
                     TutorialState tutorial = TutorialState::Completed)
    {
        SavesManager::gameSaves()->tutorialState = tutorial;
        GameplaySaves& gameplay = *SavesManager::gameplaySaves();
        // Must come before the marking below, which indexes cellsStates unchecked and needs it to
        // cover the level's cells.
        gameplay.SetupLevelData(level);
        for (int k : solvedCells)
            gameplay.cellsStates[static_cast<std::size_t>(k)] = 1;

        Engine::SceneObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>().SetTakesKeys(true);
        canvas.AddComponent<Engine::CanvasScaler>();
        board = &MakeFromTemplate<Playfield>(runtime, "Playfield", &canvas);
        board->rectTransform().Place({0.5f, 1.0f}, {1220.0f, kBoardHeight}, {0.0f, -100.0f});
        keyboard = &MakeFromTemplate<Keyboard>(runtime, "Keyboard", &canvas);
        board->SetKeyboard(keyboard);
        // Fits the canvas to the screen before the board is built, so the build works with final
        // sizes.
        Engine::Canvas::FitRootCanvases(runtime.screen());
        board->BuildPlayfieldWithLevel(level);
        // One frame passes before the board is handed over, so tests start from a board that has
        // been through the frame loop.
        driver.Frame();
        return *board;
    }

    PlayfieldCell& Cell(int k) const { return *board->cells()[static_cast<std::size_t>(k)]; }
    std::string Shown(int k) const { return Cell(k).label()->text(); }
    const std::vector<int>& CellsStates() const { return SavesManager::gameplaySaves()->cellsStates; }
    int Mistakes() const { return SavesManager::gameplaySaves()->mistakes; }

    void Type(const std::string& letters)
    {
        // Sends one byte at a time straight to the board, so only single-byte letters work; an
        // accented letter in UTF-8 would be split in two. The frame after each key lets the board
        // react before the next.
        for (char letter : letters) {
            board->KeyPressed(std::string(1, letter));
            driver.Frame();
        }
    }
    // A press and release on the centre of a cell, through the event system.
    void TapCell(int k)
    {
        const auto& transform = Cell(k).rectTransform();
        const Engine::Vector2 world = transform.TransformPoint(transform.rect().center());
        const Engine::Vector2 screen = driver.WorldToScreen(world);
        // A failed assertion leaves only this helper, not the calling test. ASSERT_TRUE also
        // requires the function to return void.
        ASSERT_TRUE(driver.Execute("tapxy " + std::to_string(screen.x) + " " + std::to_string(screen.y)));
    }

    Engine::Runtime runtime;
    std::ostringstream out;
    HeadlessDriver driver{runtime, out};
    // Member initialisers run in order of declaration and before the constructor body, so the fake
    // is in place when HapticController is initialised.
    FakeVibrator* vibrator = &InstallFakeVibrator(runtime);
    Keyboard* keyboard = nullptr;
    Playfield* board = nullptr;
    std::vector<std::string> events;
    std::vector<float> solvedSeconds;

private:
    // Declared last and so destroyed first: the handlers are dropped before the vectors they write
    // to.
    std::vector<Engine::Subscription> _listening;
};
