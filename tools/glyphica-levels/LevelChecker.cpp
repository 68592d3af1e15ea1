/*
 * Checks one level step by step and measures its clues. Check looks at the texts and sizes first
 * and returns early when the grids do not match the width, because the steps after that index
 * cells by it. It then goes through the cells and their locks, uses a PuzzleModel for the secrets
 * and the opening position, and plays the level through only if nothing was wrong so far. The
 * difficulty comes from SharedLetters, summed over the letter cells not solved at the start.
 */
#include "LevelChecker.h"

#include "engine/Unicode.h"
#include "game/puzzle/model/PuzzleCell.h"
#include "game/puzzle/model/PuzzleModel.h"
#include "game/puzzle/model/TutorialData.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

namespace {

bool IsKeyLetter(const std::string& text) { return text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z'; }

// "0" to "15" exactly as the maker writes them.
bool IsLockValue(const std::string& text, int& value)
{
    // Converting back and comparing refuses other spellings: "07" reads as 7, but 7 is written
    // "7".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= 15
        && std::to_string(value) == text;
}

std::string CellName(int k) { return "cell " + std::to_string(k); }

// Plays the level by solving open cells until none is left; true when the grid ends solved.
bool SolvesWithoutDeadlock(const GlyphicaLevel& level)
{
    PuzzleModel model(level);
    model.InitializeKeyStates();
    // Each round solves one cell or returns, so the bound is only reached if solving makes no
    // headway; it keeps the loop finite.
    for (std::size_t guard = 0; guard <= model.cells().size(); ++guard) {
        if (model.CheckIfLevelSolved())
            return true;
        const int next = model.NextOpenCell(-1);
        if (!model.IsOpenCell(next))
            return false;
        // KeyPressed is given a letter and no cell, so the cell has to be made active first.
        model.ActivateCell(next);
        if (model.KeyPressed(model.cells()[next].letter()) != PuzzleModel::TypeResult::Right)
            return false;
    }
    return model.CheckIfLevelSolved();
}

} // namespace

LevelReport LevelChecker::Check(const GlyphicaLevel& level, bool tutorial)
{
    LevelReport report;
    auto problem = [&](std::string text) { report.problems.push_back(std::move(text)); };

    if (level.quote.empty() || level.author.empty())
        problem("quote or author is empty");
    if (level.size < 5 || level.size > 10)
        problem("width " + std::to_string(level.size) + " is outside 5 to 10");
    const int rows = level.rowsCount();
    // A negative width counts as 0 here; converted directly it would become a huge unsigned
    // number.
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(std::max(level.size, 0));
    if (rows < 1 || level.puzzle.size() != cells || level.solution.size() != cells) {
        problem("puzzle and solution must both hold whole rows of the width");
        return report;
    }

    // The grid spells the quotation, row breaks standing for spaces: a word split
    // over two rows, or a lost or extra letter, shows as a difference.
    const auto normalized = [](const std::string& text) {
        std::string out;
        for (const char upper : Engine::Unicode::ToUpper(text)) {
            // Drops leading spaces and all but one of several in a row, so the padding at row ends
            // does not count as a difference.
            if (upper == ' ' && (out.empty() || out.back() == ' '))
                continue;
            out += upper;
        }
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        return out;
    };
    std::string gridText;
    for (std::size_t k = 0; k < cells; ++k) {
        // With width 5, HELLOWORLD gets a space before cell 5 and reads "HELLO WORLD".
        if (k > 0 && k % static_cast<std::size_t>(level.size) == 0)
            gridText += ' ';
        gridText += level.solution[k];
    }
    if (normalized(gridText) != normalized(level.quote))
        problem("the grid does not spell the quotation with whole words per row");

    const int n = level.size;
    for (std::size_t k = 0; k < cells; ++k) {
        const std::string& answer = level.solution[k];
        const std::string& start = level.puzzle[k];
        const int at = static_cast<int>(k);
        int lock = 0;
        const bool given = start == answer;
        // A shown cell skips the lock test and keeps lock at 0, so the later test for 0 passes
        // over shown and unlocked cells alike.
        if (!given && !IsLockValue(start, lock)) {
            problem(CellName(at) + ": puzzle entry \"" + start + "\" is neither the answer nor a lock value");
            continue;
        }
        const bool typable = IsKeyLetter(answer);
        if (!typable && !given && !PuzzleCell::IsPunctuationMark(answer)) {
            problem(CellName(at) + ": answer \"" + answer + "\" cannot be typed and does not start shown");
            continue;
        }
        if (IsKeyLetter(answer)) {
            ++report.letterCells;
            // A letter that starts shown counts as a letter cell but not as an empty one.
            report.emptyCells += given ? 0 : 1;
        }
        if (lock == 0)
            continue;
        ++report.lockedCells;
        if (!typable) {
            problem(CellName(at) + ": only letter cells may be locked");
            continue;
        }
        // Each locked side must face a letter cell that starts empty: only solving
        // such a cell clears the side.
        const int i = at / n;
        const int j = at % n;
        // The flags are 1 above, 2 right, 4 below and 8 left, added up in the lock value; -1
        // stands for outside the grid. In a grid 5 wide with three rows, cell 7 is row 1, column
        // 2, with neighbours 2, 8, 12 and 6.
        const std::pair<int, int> sides[] = {{1, i > 0 ? at - n : -1},
                                             {2, j < n - 1 ? at + 1 : -1},
                                             {4, i < rows - 1 ? at + n : -1},
                                             {8, j > 0 ? at - 1 : -1}};
        for (const auto& [flag, neighbour] : sides) {
            if (!(lock & flag))
                continue;
            if (neighbour < 0)
                problem(CellName(at) + ": side " + std::to_string(flag) + " faces the edge of the grid");
            else if (!IsKeyLetter(level.solution[neighbour]) || level.puzzle[neighbour] == level.solution[neighbour])
                problem(CellName(at) + ": side " + std::to_string(flag) + " faces a cell that is never solved");
        }
    }

    PuzzleModel model(level);
    std::map<std::string, int> emptyByLetter;
    for (const PuzzleCell& cell : model.cells())
        if (cell.isLetterCell() && !cell.solved())
            ++emptyByLetter[cell.letter()];
    // A letter listed twice as a secret needs two empty cells that hold it, hence the counts.
    std::map<std::string, int> secretCounts;
    for (const std::string& secret : level.secrets)
        ++secretCounts[secret];
    report.secrets = static_cast<int>(level.secrets.size());
    for (const auto& [secret, count] : secretCounts) {
        if (!IsKeyLetter(secret))
            problem("secret \"" + secret + "\" is not a letter");
        else if (emptyByLetter[secret] < count)
            problem("secret " + secret + " needs " + std::to_string(count) + " empty cells with it");
    }

    bool anyOpen = false;
    for (const PuzzleCell& cell : model.cells())
        anyOpen = anyOpen || cell.isOpen();
    if (!anyOpen)
        problem("no cell is open at the start");
    // Guards front(), which is undefined on an empty list.
    if (!model.lockedCells().empty()) {
        const int pointed = model.GetRandomPointedCellByLocker(model.lockedCells().front());
        if (!model.IsOpenCell(pointed))
            problem("the lockers tutorial would point at " + CellName(pointed) + ", which is not open");
    }
    // Plays on a model of its own, so the one here still shows the starting grid for the tutorial
    // test below.
    if (report.problems.empty() && !SolvesWithoutDeadlock(level))
        problem("the locks cannot all open from the starting grid");

    if (tutorial) {
        // The guided part types the lesson's cells one key at a time, then points at a cell
        // of the next word: each an open letter cell of level 1.
        const TutorialData& lesson = TutorialData::Instance();
        auto open = [&model](int cell) {
            return cell >= 0 && model.IsOpenCell(cell) && model.cells()[static_cast<std::size_t>(cell)].isLetterCell();
        };
        bool fits = open(lesson.TappedCell(model));
        // Steps through the enumeration by number, which relies on the five letter states having
        // consecutive values. The model is not advanced between steps, so each cell must be open
        // in the starting grid already.
        const int first = static_cast<int>(TutorialState::Level1Step2Letter1Keyb);
        const int last = static_cast<int>(TutorialState::Level1Step6Letter5Keyb);
        for (int step = first; fits && step <= last; ++step)
            fits = open(lesson.TypedCell(model, static_cast<TutorialState>(step)));
        if (!fits)
            problem("level 1 does not fit the tutorial (the cells TutorialData.json names are not all open letter cells)");
    }

    // Indexed row by row, as the model's cells are: row 1, column 2 of a grid 5 wide is entry 7.
    const std::vector<int> shared = SharedLetters(level);
    for (const PuzzleCell& cell : model.cells())
        if (cell.isLetterCell() && !cell.solved())
            report.difficulty += shared[static_cast<std::size_t>(cell.i() * n + cell.j())];
    // A level without empty cells gets 0 instead of a division by zero.
    report.sharedMean = report.emptyCells > 0 ? static_cast<double>(report.difficulty) / report.emptyCells : 0.0;
    return report;
}

// For each letter cell, goes through its column clue and counts the entries its row clue has too.
// A column clue of H and W against a row clue of H, E, L and O gives 1. A higher count means the
// two clues narrow the cell down less.
std::vector<int> LevelChecker::SharedLetters(const GlyphicaLevel& level)
{
    const PuzzleModel model(level);
    std::vector<int> shared(model.cells().size(), 0);
    for (std::size_t k = 0; k < model.cells().size(); ++k) {
        const PuzzleCell& cell = model.cells()[k];
        if (!cell.isLetterCell())
            continue;
        for (const ClueLetter& letter : model.hintCols()[cell.j()].letters())
            shared[k] += model.hintRows()[cell.i()].HasLetter(letter.letter) ? 1 : 0;
    }
    return shared;
}
