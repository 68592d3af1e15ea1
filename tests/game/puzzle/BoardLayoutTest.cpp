/*
 * Checks how a board's cells, clue font and clue lines are chosen for a given space, and where a
 * long row clue breaks. Grid makes uniform needs, Fit turns them and a board size into a result,
 * and the result is held against the proportions it was given. It is plain arithmetic, so no
 * runtime is set up.
 */
#include "game/puzzle/BoardLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Needs = BoardLayout::Needs;

// `rows` row clues of `letters` letters each, every letter 0.75 em wide.
Needs Grid(int columns, int rows, int columnLetters, int rowLetters)
{
    // The four arguments are all ints, so swapping two still compiles. Grid(10, 11, 6, 9) means 11
    // row clues of nine letters, each 9 × 0.75 = 6.75 em wide before gaps.
    Needs needs{columns, rows, columnLetters, {}};
    needs.rowClueLetters.assign(static_cast<std::size_t>(rows), std::vector<float>(static_cast<std::size_t>(rowLetters), 0.75f));
    return needs;
}

TEST(BoardLayoutTest, TheGridTakesTheBoardsRoomBetweenItsLargestAndSmallestCells)
{
    // Expected cell sizes come from these defaults, so the exact cases follow a change to them.
    const BoardLayout::Proportions p;
    const struct {
        const char* board;
        float width, height;
        Needs needs;
        float cell; // 0: only the rules below
        int lines;
        bool scrolls;
    } cases[] = {
        {"a first level on a phone", 1172, 1500, Grid(5, 2, 2, 5), p.cellMax, 1, false},
        {"eight-letter rows on a phone stay on one line", 1172, 1500, Grid(10, 11, 7, 8), 0, 1, false},
        {"rows too long for a narrow board wrap onto two lines", 900, 1500, Grid(10, 11, 6, 9), 0, 2, false},
        {"a short board shrinks the cells", 1172, 1050, Grid(10, 11, 6, 7), 0, 1, false},
        {"a board too short even for the smallest cells scrolls", 1172, 700, Grid(10, 11, 6, 7), p.cellMin, 1, true},
        {"a wide board stops at the largest cells", 2500, 2300, Grid(10, 11, 7, 8), p.cellMax, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        const BoardLayout::Result r = BoardLayout::Fit(c.width, c.height, c.needs, p);
        if (c.cell > 0) {
            EXPECT_FLOAT_EQ(r.cell, c.cell);
        }
        EXPECT_EQ(r.rowClueLines, c.lines);
        EXPECT_EQ(r.scrolls, c.scrolls);
        // The 0.01 allowances here and below absorb float rounding.
        EXPECT_GE(r.cell, p.cellMin - 0.01f);
        EXPECT_LE(r.cell, p.cellMax);
        EXPECT_GE(r.clueFont, p.clueFontMin);
        EXPECT_LE(r.clueFont, p.clueFontMax);
        EXPECT_LE(r.clueFont, r.cell * p.clueFontShareOfCell + 0.01f) << "a clue letter is never larger than a cell's";
        EXPECT_LE(r.width, c.width + 0.01f) << "never wider than the board";
        // Only the height may overflow, and only when the board scrolls; the width limit above
        // holds either way.
        if (!r.scrolls) {
            EXPECT_LE(r.height, c.height + 0.01f);
        }
        // One cell spacing separates the grid from the column of row clues.
        EXPECT_NEAR(r.width, r.gridWidth + p.cellSpacing + r.rowClueWidth, 0.01f);
        // Every row clue's lines fit its column and its row: no two letters meet.
        for (const auto& clue : c.needs.rowClueLetters)
            EXPECT_LE(BoardLayout::WidestLine(clue, r.rowClueLines, p.rowLetterGap) * r.clueFont + 2 * p.rowCluePadding,
                      r.rowClueWidth + 0.01f);
        // Wrapped lines are stacked inside one row, so together they may be no taller than a cell.
        EXPECT_LE(static_cast<float>(r.rowClueLines) * r.clueFont * p.rowLineStep, r.cell + 0.01f);
    }
}

TEST(BoardLayoutTest, AShortBoardGivesSmallerCellsThanATallOne)
{
    // Width and needs stay the same, so any difference in cell size comes from the height alone.
    const BoardLayout::Proportions p;
    const Needs needs = Grid(10, 11, 6, 7);
    const float shortCell = BoardLayout::Fit(1172, 1050, needs, p).cell;
    const float tallCell = BoardLayout::Fit(1172, 1600, needs, p).cell;
    EXPECT_LT(shortCell, tallCell);
}

TEST(BoardLayoutTest, ARowClueBreaksWhereItsLongerLineIsShortest)
{
    // The split lists how many letters go on each line. For widths 1 1 1 1 2, breaking after three
    // gives lines of 3 and 3, while breaking after two or four leaves a line of 4. A lone letter
    // stays on one line even when two are allowed, and an empty clue gives a single line of 0
    // letters.
    const struct {
        std::vector<float> letters;
        int lines;
        std::vector<int> split;
        float widest;
    } cases[] = {
        {{1, 1, 1, 1, 2}, 2, {3, 2}, 3.0f},
        {{2, 1, 1, 1, 1}, 2, {2, 3}, 3.0f},
        {{1, 1, 1}, 1, {3}, 3.0f},
        {{1}, 2, {1}, 1.0f},
        {{}, 2, {0}, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoardLayout::SplitLines(c.letters, c.lines, 0.0f), c.split);
        EXPECT_FLOAT_EQ(BoardLayout::WidestLine(c.letters, c.lines, 0.0f), c.widest);
    }
    // Three letters and two gaps: 3 + 2 × 0.5 = 4.
    EXPECT_FLOAT_EQ(BoardLayout::WidestLine({1, 1, 1}, 1, 0.5f), 4.0f) << "the gaps count between letters only";
}

} // namespace
