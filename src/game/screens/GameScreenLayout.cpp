#include "game/screens/GameScreenLayout.h"

#include <algorithm>

namespace {

// A board beside the keyboard needs room for more than the keyboard's column.
constexpr float kSideBySideMinColumns = 1.5f;

float Score(const BoardLayout::Result& fit) { return (fit.scrolls ? 0.5f : 1.0f) * fit.cell * fit.clueFont; }

} // namespace

GameScreenLayout::Plan GameScreenLayout::For(float width, float height, const FitBoard& fitBoard, const Sizes& sizes)
{
    const float top = height - sizes.navigationBarHeight;
    const float column = std::min(width, sizes.columnWidth);

    // A phone's column, centred.
    Plan stacked;
    const float left = (width - column) / 2.0f;
    stacked.navigationBar = {left, top, column, sizes.navigationBarHeight};
    stacked.playerPanel = {left, top - sizes.playerPanelHeight, column, sizes.playerPanelHeight};
    stacked.controls = {left, 0.0f, column, height};
    stacked.keyboard = {left, 0.0f, column, sizes.keyboardHeight};
    const float boardBottom = sizes.keyboardHeight + sizes.margin;
    stacked.board = {left + sizes.margin, boardBottom, column - 2.0f * sizes.margin,
                     std::max(stacked.playerPanel.y - boardBottom, 0.0f)};
    if (width < kSideBySideMinColumns * sizes.columnWidth || !fitBoard)
        return stacked;

    // The board on the left, the panel and the keyboard in a column on the right.
    Plan beside;
    beside.sideBySide = true;
    const float right = width - column;
    beside.navigationBar = {0.0f, top, width, sizes.navigationBarHeight};
    // The panel right above the keyboard: the hint button next to the keys.
    beside.playerPanel = {right, sizes.keyboardHeight + sizes.margin, column, sizes.playerPanelHeight};
    beside.controls = {right, 0.0f, column, height};
    beside.keyboard = {right, 0.0f, column, sizes.keyboardHeight};
    beside.board = {sizes.margin, sizes.margin, std::max(right - 2.0f * sizes.margin, 0.0f), std::max(top - 2.0f * sizes.margin, 0.0f)};

    const float stackedScore = Score(fitBoard(stacked.board.width, stacked.board.height));
    const float besideScore = Score(fitBoard(beside.board.width, beside.board.height));
    return besideScore > stackedScore * sizes.sideBySideGain ? beside : stacked;
}
