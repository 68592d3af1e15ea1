/*
 * Builds a PuzzleModel from a level and reads the grid, clues and locks back from it as text.
 * Column clues, cells and the solution all go through Pad, so a one-letter entry takes three
 * characters and each clue column stands over its grid column. The text grows in one string that
 * the caller prints.
 */
#include "LevelPrinter.h"

#include "game/puzzle/model/PuzzleModel.h"

#include <algorithm>

namespace {

// A clue letter as shown: '?' while it is hidden.
std::string Shown(const ClueLetter& letter) { return letter.hidden ? "?" : letter.letter; }

// "A" becomes " A " and an empty text three spaces, which is what the rule of 3 * n dashes counts
// on.
std::string Pad(const std::string& text) { return " " + text + (text.size() < 2 ? std::string(2 - text.size(), ' ') : ""); }

std::string CellText(const PuzzleCell& cell)
{
    // Solved is tested first, so a cell that is already solved shows its letter whatever its lock
    // says.
    if (cell.solved())
        return cell.letter();
    if (cell.locked())
        return "#";
    return cell.isSpace() ? " " : "_";
}

std::string Sides(LockDirection sides)
{
    // Tests each side on its own, so a lock on top and left reads "Top + Left".
    std::string names;
    const std::pair<LockDirection, const char*> all[] = {
        {LockDirection::Top, "Top"}, {LockDirection::Right, "Right"}, {LockDirection::Bottom, "Bottom"}, {LockDirection::Left, "Left"}};
    for (const auto& [side, name] : all)
        if (HasAnyDirection(sides, side))
            names += (names.empty() ? "" : " + ") + std::string(name);
    return names;
}

} // namespace

std::string LevelPrinter::Print(int number, const GlyphicaLevel& level)
{
    const PuzzleModel model(level);
    const int n = model.lettersInRow();
    const int rows = model.rowsCount();
    std::string out = "Level " + std::to_string(number) + " (" + level.name + "): " + std::to_string(n) + " x "
        + std::to_string(rows) + ", seed " + std::to_string(level.seed) + "\n";
    out += "\"" + level.quote + "\" - " + level.author + "\n" + level.description + "\n";
    if (!level.secrets.empty()) {
        out += "Hidden letters:";
        for (const std::string& secret : level.secrets)
            out += " " + secret;
        out += "\n";
    }
    out += "\n";

    int depth = 0;
    for (const PuzzleClue& clue : model.hintCols())
        depth = std::max(depth, clue.lettersCount());
    // Clues hang from the top: with depths 3 and 1, the shorter column is blank on lines two and
    // three.
    for (int line = 0; line < depth; ++line) {
        std::string text;
        for (const PuzzleClue& clue : model.hintCols()) {
            const auto& order = clue.displayOrder();
            text += Pad(line < static_cast<int>(order.size()) ? Shown(clue.letters()[order[line]]) : "");
        }
        out += text + "\n";
    }
    out += std::string(static_cast<std::size_t>(3 * n), '-') + "\n";
    for (int i = 0; i < rows; ++i) {
        std::string text;
        for (int j = 0; j < n; ++j)
            text += Pad(CellText(model.cells()[i * n + j]));
        text += " |";
        const PuzzleClue& clue = model.hintRows()[i];
        for (const int index : clue.displayOrder())
            text += " " + Shown(clue.letters()[index]);
        out += text + "\n";
    }

    out += "\nSolution:\n";
    for (int i = 0; i < rows; ++i) {
        std::string text;
        for (int j = 0; j < n; ++j)
            text += Pad(model.cells()[i * n + j].letter());
        out += text + "\n";
    }
    if (!model.lockedCells().empty()) {
        out += "\nLocks (# above; each side opens when the neighbour on it is solved):\n";
        // Cells are numbered row by row: at width 5, cell 7 is row 2, column 3.
        for (const int k : model.lockedCells())
            out += "  cell " + std::to_string(k) + " (row " + std::to_string(k / n + 1) + ", column "
                + std::to_string(k % n + 1) + "): " + Sides(model.cells()[k].lock().lockedDirections()) + "\n";
    }
    return out;
}
