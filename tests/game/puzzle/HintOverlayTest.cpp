#include "game/puzzle/HintOverlay.h"

#include "PuzzleFixtures.h"
#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystems.h"
#include "game/puzzle/BoardTheme.h"
#include "game/puzzle/HintTargetCell.h"
#include "game/puzzle/Keyboard.h"
#include "game/puzzle/Playfield.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/ui/ButtonExt.h"
#include "support/GameTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Engine::PointerEvent;
using Engine::Vector2;
using Spots = std::vector<std::pair<int, int>>;

namespace {

// A board over the keyboard on a phone-sized screen, the hint button in the
// corner and the overlay over them all.
class HintOverlayTest : public ::testing::Test {
protected:
    void Build(const GlyphicaLevel& level)
    {
        Engine::InstallUiSystems(runtime);
        runtime.screen().SetSize(1220, 2168);
        auto& root = runtime.CreateObject("Canvas");
        root.AddComponent<Engine::CanvasScaler>();
        root.AddComponent<Engine::Canvas>().SetTakesKeys(true);
        board = &MakeFromTemplate<Playfield>(runtime, "Playfield", &root);
        keyboard = &MakeFromTemplate<Keyboard>(runtime, "Keyboard", &root);
        const float keyboardHeight = keyboard->transform().sizeDelta().y;
        board->rectTransform().Stretch({0, keyboardHeight}, {0, -140});
        board->SetKeyboard(keyboard);
        keyboard->Initialize(KeyboardLocalization::EN, [this](const std::string& value) { typed.push_back(value); },
                             {}, {});
        auto& hintButton = root.CreateChild("BtnHint");
        hintButton.rectTransform().Place({1, 0}, {150, 150}, {-120, keyboardHeight + 120});
        Engine::Canvas::FitRootCanvases(runtime.screen());
        board->BuildPlayfieldWithLevel(level);
        overlay = &MakeFromTemplate<HintOverlay>(runtime, "HintOverlay", &root);
        overlay->Initialize(*board, hintButton.rectTransform(), keyboard->transform());
        pressing = overlay->onTargetPressed.Subscribe([this](HintTargetCell& target) { pressed.emplace_back(target.i(), target.j()); });
        runtime.Tick();
    }
    void Run(double seconds, double step = 0.02)
    {
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5); ++i) {
            runtime.simulatedClock()->Advance(step);
            runtime.Tick();
        }
    }
    void Tap(Vector2 at)
    {
        runtime.input().QueuePointer({PointerEvent::Type::Down, at});
        runtime.input().QueuePointer({PointerEvent::Type::Up, at});
        runtime.Tick();
    }
    Spots Targets() const
    {
        Spots cells;
        for (const HintTargetCell* target : overlay->cells())
            cells.emplace_back(target->i(), target->j());
        return cells;
    }
    PlayfieldCell& Cell(int index) const { return *board->cells()[static_cast<std::size_t>(index)]; }
    int SelectedCells() const
    {
        int selected = 0;
        for (const PlayfieldCell* cell : board->cells())
            selected += cell->state() == PlayfieldCellState::Selected ? 1 : 0;
        return selected;
    }

    Engine::Runtime runtime;
    Keyboard* keyboard = nullptr;
    Playfield* board = nullptr;
    HintOverlay* overlay = nullptr;
    Spots pressed;
    // Keeps the subscription for the fixture's lifetime. Declared after pressed, it is destroyed
    // before the vector its callback fills.
    Engine::Subscription pressing;
    std::vector<std::string> typed;
};

// Row 0: three open cells and a solved one; row 1: two cells locked at the top
// (their upper neighbours are open) and two solved.
GlyphicaLevel ThreeOpenTwoLocked() { return MakeLevel(4, "ABCDEFGH", "...=11=="); }

TEST_F(HintOverlayTest, StartsHiddenAndTargetsOnlyTheOpenCells)
{
    Build(ThreeOpenTwoLocked());
    ASSERT_TRUE(Cell(4).locked());
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_TRUE(overlay->cells().empty());

    overlay->Show();
    runtime.Tick();
    EXPECT_TRUE(overlay->shown());
    EXPECT_EQ(Targets(), (Spots{{0, 0}, {0, 1}, {0, 2}})) << "locked and solved cells get none";
    for (std::size_t k = 0; k < overlay->cells().size(); ++k) {
        const HintTargetCell& target = *overlay->cells()[k];
        const PlayfieldCell& cell = Cell(static_cast<int>(k));
        EXPECT_NEAR(target.rectTransform().position().x, cell.position().x, 0.01f);
        EXPECT_NEAR(target.rectTransform().position().y, cell.position().y, 0.01f);
        EXPECT_EQ(target.rectTransform().sizeDelta(), (cell.sizeDelta() + Vector2{Playfield::kCellSpacing, Playfield::kRowSpacing}));
    }
    const Engine::Rect first = overlay->cells()[0]->rectTransform().WorldBounds();
    const Engine::Rect second = overlay->cells()[1]->rectTransform().WorldBounds();
    EXPECT_LE(first.xMax(), second.x + 0.01f) << "neighbouring targets meet in the gap between their cells, never overlap";
    EXPECT_FALSE(overlay->parts().targetTemplate->gameObject().activeSelf()) << "the template stays hidden";

    const Engine::Rect close = overlay->parts().btnClose->rectTransform().WorldBounds();
    const Engine::Rect hint = runtime.Find("Canvas/BtnHint")->rectTransform().WorldBounds();
    EXPECT_NEAR(close.center().x, hint.center().x, 0.01f) << "the close button takes the hint button's place";
    EXPECT_NEAR(close.center().y, hint.center().y, 0.01f);
}

TEST_F(HintOverlayTest, ShowingGrowsTheTargetsAndDimsTheBoardOverAFifthOfASecond)
{
    Build(ThreeOpenTwoLocked());
    const float opacity = overlay->parts().imgBackground->alpha();
    EXPECT_EQ(opacity, 0.0f) << "transparent while hidden";

    overlay->Show();
    Run(0.1);
    const float halfway = overlay->cells().front()->rectTransform().localScale().x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    // Brings the total to 0.22 s, one frame past the end of the animation.
    Run(0.12);
    EXPECT_FLOAT_EQ(overlay->cells().front()->rectTransform().localScale().x, 1.0f);
    EXPECT_GT(overlay->parts().imgBackground->alpha(), 0.0f);
    EXPECT_LT(overlay->parts().imgBackground->alpha(), 1.0f) << "the board shows through the dimming";
    EXPECT_FLOAT_EQ(overlay->parts().imgMaskBottom->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(overlay->parts().hintText->alpha(), 1.0f);
    EXPECT_EQ(overlay->parts().btnClose->state(), ButtonExtState::Normal);
    EXPECT_FLOAT_EQ(overlay->parts().btnClose->rectTransform().localScale().x, 1.0f);
}

TEST_F(HintOverlayTest, TappingATargetReportsItsCellAndTheBoardUnderneathTakesNoTap)
{
    Build(ThreeOpenTwoLocked());
    // The active cell's index and its selected look are separate: the overlay takes away the look,
    // while the index stays at 2 for the return.
    board->ActivateCell(2);
    overlay->Show();
    Run(0.3);
    EXPECT_EQ(SelectedCells(), 0) << "the active cell is unselected under the overlay";

    Tap(Cell(1).position());
    EXPECT_EQ(pressed, (Spots{{0, 1}}));
    EXPECT_EQ(board->activeCell(), 2) << "the cell's own button is covered";

    // Tapped straight after Hide, while the targets still exist, so the tap must be ignored rather
    // than find nothing there.
    overlay->Hide();
    Tap(Cell(0).position());
    EXPECT_EQ(pressed, (Spots{{0, 1}})) << "a target fading out takes no tap";
    Run(0.3);
    overlay->Show();
    Run(0.3);

    // The screen spends the hint: the cell is solved and the overlay closes.
    board->SolveCellWithIndex(0, 1);
    overlay->Hide();
    Run(0.3);
    overlay->Show();
    runtime.Tick();
    // The solve also opened the lock of the cell below it.
    EXPECT_EQ(Targets(), (Spots{{0, 0}, {0, 2}, {1, 1}})) << "a second showing reflects the board as it is now";
}

TEST_F(HintOverlayTest, ClosingReselectsTheActiveCellAndResetsOnceFaded)
{
    Build(ThreeOpenTwoLocked());
    board->ActivateCell(1);
    int completed = 0;
    // The callback belongs to a hide that really happens, so here it is dropped and not called.
    overlay->Hide([&] { ++completed; });
    Run(0.3);
    EXPECT_EQ(completed, 0) << "hiding a hidden overlay does nothing";
    EXPECT_EQ(Cell(1).state(), PlayfieldCellState::Selected);

    overlay->Show();
    Run(0.3);
    overlay->Hide([&] { ++completed; });
    EXPECT_FALSE(overlay->shown());
    // No frame has run since Hide: selection, shown() and the disabled close button change at
    // once, while deactivating, clearing the targets and the callback wait for the end of the
    // fade.
    EXPECT_EQ(Cell(1).state(), PlayfieldCellState::Selected) << "re-selected at once";
    EXPECT_EQ(board->activeCell(), 1);
    EXPECT_EQ(overlay->parts().btnClose->state(), ButtonExtState::Disabled);
    Run(0.1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(overlay->gameObject().activeSelf()) << "still fading";
    // 0.24 s in all since Hide, past the end of the fade.
    Run(0.14);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_TRUE(overlay->cells().empty());
    EXPECT_TRUE(pressed.empty()) << "nothing was spent";
    // Turns row and column back into an index: cells 3, 6 and 7 were solved from the start, and no
    // others may have joined them.
    for (const PlayfieldCell* cell : board->cells())
        EXPECT_EQ(cell->solved(), cell->i() * 4 + cell->j() == 3 || cell->i() * 4 + cell->j() >= 6);
}

TEST_F(HintOverlayTest, ShowingWhileAHideFadesFinishesTheHideFirst)
{
    Build(ThreeOpenTwoLocked());
    int completed = 0;
    overlay->Show();
    Run(0.3);
    overlay->Hide([&] { ++completed; });
    // Three frames, well inside the fade, so the hide is still unfinished when Show is called.
    Run(0.06);
    overlay->Show();
    // Show ends the running hide itself, callback included, before it starts. The later check for
    // 1 makes sure that the old fade does not report a second time.
    EXPECT_EQ(completed, 1);
    Run(0.3);
    EXPECT_TRUE(overlay->shown());
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    // Three and not six: the targets of the first showing were cleared before new ones were made.
    EXPECT_EQ(overlay->cells().size(), 3u);
    EXPECT_EQ(completed, 1);
}

TEST_F(HintOverlayTest, ScrollingTheOverlayScrollsTheBoard)
{
    // Tall enough to scroll: twelve rows of open cells.
    Build(MakeLevel(4, std::string(48, 'A'), std::string(48, '.')));
    Engine::ScrollView& boardScroll = *board->scrollView();
    overlay->Show();
    runtime.Tick();
    EXPECT_FALSE(boardScroll.enabled()) << "the overlay drives it";
    Engine::RectTransform& content = *overlay->parts().scrollView->content();
    // Moves the overlay's content directly instead of dragging; the next tick must copy the
    // position to the board's content.
    content.SetAnchoredPosition(content.anchoredPosition() + Vector2{0, 300});
    runtime.Tick();
    EXPECT_EQ(boardScroll.content()->anchoredPosition(), content.anchoredPosition());
    // The targets moved with the content, so they still lie over their cells.
    const HintTargetCell& last = *overlay->cells().back();
    // The last cell is the one to check, since a wrong content height or offset would show most at
    // the bottom of the twelve rows.
    EXPECT_NEAR(last.rectTransform().position().y, board->cells().back()->position().y, 0.01f);

    overlay->Hide();
    Run(0.3);
    // Control of scrolling returns to the board once the overlay has closed.
    EXPECT_TRUE(boardScroll.enabled());
}

TEST_F(HintOverlayTest, TheKeyboardIsCoveredWhileTheOverlayShows)
{
    Build(ThreeOpenTwoLocked());
    overlay->Show();
    Run(0.3);
    // Tries both ways of typing, a hardware key and a tap on the on-screen key, and neither may
    // produce a letter.
    runtime.input().PressKey(Engine::KeyCode::A);
    runtime.Tick();
    runtime.input().ReleaseKey(Engine::KeyCode::A);
    Tap(keyboard->GetKeyPosition("A"));
    EXPECT_TRUE(typed.empty());
}

} // namespace
