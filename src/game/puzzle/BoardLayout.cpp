#include "game/puzzle/BoardLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace {

float LineWidth(const std::vector<float>& letters, std::size_t from, std::size_t to, float gap)
{
    if (to <= from)
        return 0.0f;
    return std::accumulate(letters.begin() + static_cast<std::ptrdiff_t>(from), letters.begin() + static_cast<std::ptrdiff_t>(to), 0.0f) +
           gap * static_cast<float>(to - from - 1);
}

} // namespace

std::vector<int> BoardLayout::SplitLines(const std::vector<float>& letters, int lines, float gap)
{
    const auto count = letters.size();
    if (lines < 2 || count < 2)
        return {static_cast<int>(count)};
    // Two lines: the break that makes the longer line shortest.
    std::size_t best = 1;
    float bestWidth = INFINITY;
    for (std::size_t cut = 1; cut < count; ++cut) {
        const float width = std::max(LineWidth(letters, 0, cut, gap), LineWidth(letters, cut, count, gap));
        if (width < bestWidth) {
            bestWidth = width;
            best = cut;
        }
    }
    return {static_cast<int>(best), static_cast<int>(count - best)};
}

float BoardLayout::WidestLine(const std::vector<float>& letters, int lines, float gap)
{
    float widest = 0.0f;
    std::size_t from = 0;
    for (const int length : SplitLines(letters, lines, gap)) {
        widest = std::max(widest, LineWidth(letters, from, from + static_cast<std::size_t>(length), gap));
        from += static_cast<std::size_t>(length);
    }
    return widest;
}

BoardLayout::Result BoardLayout::Fit(float width, float height, const Needs& needs, const Proportions& p)
{
    const int n = std::max(needs.columns, 1);
    const int rows = std::max(needs.rows, 1);
    // The widest row clue on one line and on two, in ems.
    float rowEms[3] = {};
    for (int lines = 1; lines <= 2; ++lines)
        for (const auto& clue : needs.rowClueLetters)
            rowEms[lines] = std::max(rowEms[lines], WidestLine(clue, lines, p.rowLetterGap));
    // The layout with row clues of `lines` lines and letters of `font`.
    const auto layout = [&](int lines, float font) {
        Result result;
        result.clueFont = font;
        result.rowClueLines = lines;
        result.rowClueWidth = std::max(p.rowClueMinWidth, rowEms[lines] * font + 2.0f * p.rowCluePadding);
        result.headerHeight = p.columnCluePadding + static_cast<float>(needs.columnClueLetters) * font * p.columnLetterStep;
        const float byWidth = (width - result.rowClueWidth - p.cellSpacing * static_cast<float>(n)) / static_cast<float>(n);
        const float byHeight =
            (height - result.headerHeight - p.bottomPadding - p.rowSpacing * static_cast<float>(rows - 1)) / static_cast<float>(rows);
        // Below the floor the grid scrolls instead, unless even the width cannot take the floor.
        result.cell = std::max(0.0f, std::min({p.cellMax, byWidth, std::max(byHeight, std::min(p.cellMin, byWidth))}));
        result.scrolls = byHeight < result.cell - 0.001f;
        result.gridWidth = result.cell * static_cast<float>(n) + p.cellSpacing * static_cast<float>(n - 1);
        result.gridHeight = result.cell * static_cast<float>(rows) + p.rowSpacing * static_cast<float>(rows - 1);
        result.width = result.gridWidth + p.cellSpacing + result.rowClueWidth;
        result.height = result.headerHeight + result.gridHeight + p.bottomPadding;
        return result;
    };
    // A letter no taller than a cell's, and the lines inside the row; the smallest
    // letters on one line are taken whatever the cell, so a board always has a layout.
    const auto fits = [&](const Result& r) {
        return r.cell > 0.0f && r.clueFont <= r.cell * p.clueFontShareOfCell + 0.001f &&
               static_cast<float>(r.rowClueLines) * r.clueFont * p.rowLineStep <= r.cell + 0.001f;
    };
    // Cells at their floor or above first (a grid too wide for them wraps its row clues),
    // then a grid that needs no scrolling, then row clues on one line, then the largest
    // cells and letters together.
    const auto rank = [&](const Result& r) {
        return std::make_tuple(r.cell >= p.cellMin - 0.001f, !r.scrolls, r.rowClueLines == 1, r.cell * r.clueFont);
    };
    Result best = layout(1, p.clueFontMin);
    bool found = fits(best);
    for (int lines = 1; lines <= 2; ++lines)
        // From the largest letters down, a unit at a time.
        for (float font = p.clueFontMax; font >= p.clueFontMin - 0.001f; font -= 1.0f) {
            const Result candidate = layout(lines, font);
            if (fits(candidate) && (!found || rank(candidate) > rank(best))) {
                best = candidate;
                found = true;
            }
        }
    return best;
}
