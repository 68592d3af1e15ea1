/*
 * Runs the rules of one level over a row-major vector of cells. A cell solved by typing or by
 * index goes through ProcessSolvedCell, which opens the neighbours' facing locks, updates the
 * letter lists and key states, refreshes the clues of its row and column, and then ends the level
 * or moves the active cell on. Spaces are filled as a side effect once the rest of their line is
 * solved. The unsolved list starts with one entry per unsolved letter cell, repeats included, and
 * that decides when a key is used up.
 */
#include "game/puzzle/model/PuzzleModel.h"

#include <algorithm>
#include <cstdint>

namespace {

template <class List, class Value>
bool Contains(const List& list, const Value& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Takes out one occurrence only. The unsolved list repeats a letter for each cell, so A, B, A must
// still hold an A after one of them is solved.
template <class List, class Value>
void RemoveFirst(List& list, const Value& value)
{
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end())
        list.erase(found);
}

template <class List, class Value>
void AddOnce(List& list, const Value& value)
{
    if (!Contains(list, value))
        list.push_back(value);
}

} // namespace

PuzzleModel::PuzzleModel(const GlyphicaLevel& level, PuzzleModelListener* listener) : _listener(listener)
{
    // A negative size becomes zero, so it cannot turn into a huge unsigned count in the resizes
    // below.
    _lettersInRow = std::max(level.size, 0);
    _rowsCount = level.rowsCount();
    const int cellCount = _lettersInRow * _rowsCount;
    // Without a whole row there is nothing for column clues to show; a huge width
    // with no rows must not allocate a clue per column.
    _hintCols.resize(static_cast<std::size_t>(_rowsCount > 0 ? _lettersInRow : 0));
    _hintRows.resize(static_cast<std::size_t>(_rowsCount));
    // A clue stores each letter once, so a long line needs no more room than its distinct letters.
    // The cap limits the reservation, not what the clue can hold.
    for (PuzzleClue& clue : _hintCols)
        clue.Reserve(std::min(_rowsCount, 26));
    for (PuzzleClue& clue : _hintRows)
        clue.Reserve(std::min(_lettersInRow, 26));
    _lettersSecret = level.secrets;

    _cells.resize(static_cast<std::size_t>(cellCount));
    for (int i = 0; i < _rowsCount; ++i) {
        for (int j = 0; j < _lettersInRow; ++j) {
            // Row-major index: with 5 cells per row, row 2, column 3 is 2 * 5 + 3 = 13.
            const int k = i * _lettersInRow + j;
            // A level read from a file always has every entry; one built in code may not.
            std::string solution = static_cast<std::size_t>(k) < level.solution.size() ? level.solution[k] : std::string();
            PuzzleCell& cell = _cells[k];
            const bool solved = cell.Initialize(i, j, std::move(solution), level.puzzle[k]);
            // Collected in index order and not shortened when locks open, so this stays the list
            // of cells that started locked.
            if (cell.locked())
                _lockedCells.push_back(k);
            // Other cells stay out of the letter lists and clues, yet CheckIfLevelSolved still
            // waits for them.
            if (!cell.isLetterCell())
                continue;
            const std::string& letter = cell.letter();
            AddOnce(_lettersAll, letter);
            _hintCols[j].AddLetter(letter);
            _hintRows[i].AddLetter(letter);
            (solved ? _lettersSolved : _lettersUnsolved).push_back(letter);
        }
    }

    // 64-bit sums: a seed near the 32-bit limit must not wrap into a negative seed.
    const std::int64_t seed = level.seed;
    // Each clue gets its own seed. With size 5 and seed 100, the columns use 100 to 104 and the
    // rows go on from 105.
    for (int j = 0; j < static_cast<int>(_hintCols.size()); ++j) {
        _hintCols[j].ShuffleLetters(seed + j);
        _hintCols[j].SetHiddenLetters(_lettersSecret);
        // This records the masks as they are at the start; letters revealed later are not taken
        // off the list. The returned vector lives until the loop ends, so its strings can be moved
        // out.
        for (std::string& letter : _hintCols[j].GetHiddenLetters())
            _hiddenLetters.push_back({ClueAxis::Column, j, std::move(letter)});
    }
    for (int i = 0; i < _rowsCount; ++i) {
        _hintRows[i].ShuffleLetters(seed + level.size + i);
        _hintRows[i].SetHiddenLetters(_lettersSecret);
        for (std::string& letter : _hintRows[i].GetHiddenLetters())
            _hiddenLetters.push_back({ClueAxis::Row, i, std::move(letter)});
    }
    // Later solves refresh only their own row and column, so this full pass is what colours the
    // other lines and fills the spaces of lines that start out finished.
    UpdateClues(std::nullopt, false);
}

// Falls back to a shared listener when none is set, so callers need no null test.
PuzzleModelListener& PuzzleModel::Listener() const
{
    static PuzzleModelListener silent;
    return _listener ? *_listener : silent;
}

void PuzzleModel::InitializeKeyStates()
{
    // While secret letters remain, keys for letters absent from the puzzle stay as they are.
    // RecordSolvedCell disables them once the last secret is solved.
    if (_lettersSecret.empty())
        for (const auto& row : _keyStates.characters())
            for (const std::string& key : row)
                if (!Contains(_lettersAll, key))
                    _keyStates.AddDisabledKey(key);
    for (const std::string& letter : _lettersSolved) {
        // A letter solved in one cell but still missing in another gets a highlighted key; one
        // with no cell left gets a disabled key.
        if (Contains(_lettersUnsolved, letter))
            _keyStates.AddHighlightedKey(letter);
        else
            _keyStates.AddDisabledKey(letter);
    }
    Listener().OnKeysRefreshed();
}

void PuzzleModel::DisableUnusedKeyboardLetters()
{
    for (const auto& row : _keyStates.characters())
        for (const std::string& key : row)
            if (!Contains(_lettersAll, key))
                _keyStates.AddDisabledKey(key);
    Listener().OnKeysRefreshed();
}

void PuzzleModel::Restore(const std::vector<int>& cellsStates)
{
    // Surplus save entries are ignored, and a short save leaves the remaining cells untouched.
    const std::size_t count = std::min(cellsStates.size(), _cells.size());
    for (std::size_t k = 0; k < count; ++k) {
        // A marked cell can already be solved: a gap its row filled when an earlier mark
        // was restored, or a damaged save. Solving it again would take another cell's
        // letter off the lists, but the sides its solve opened must open again.
        if (cellsStates[k] <= 0)
            continue;
        if (_cells[k].solved())
            UnlockNeighbours(static_cast<int>(k), false);
        else
            SolveCellWithIndex(static_cast<int>(k), false);
    }
}

PuzzleModel::TypeResult PuzzleModel::KeyPressed(const std::string& value)
{
    if (_activeCell < 0 || _activeCell >= static_cast<int>(_cells.size()))
        return TypeResult::NoActiveCell;
    // Copied because processing the solve moves _activeCell on.
    const int index = _activeCell;
    PuzzleCell& cell = _cells[index];
    const bool right = cell.SetValue(value);
    Listener().OnLetterTyped(index, value, right);
    if (!right) {
        Listener().OnMistake(cell.i(), cell.j());
        return TypeResult::Wrong;
    }
    Listener().OnSmile();
    ProcessSolvedCell(index, value, true);
    return TypeResult::Right;
}

// Searches forward from the cell after the given one and wraps at the end: with 6 cells, both 5
// and -1 continue at 0. The search is limited to one lap, whose last stop is the starting cell
// itself, so a valid start comes back unchanged when nothing is open.
int PuzzleModel::NextOpenCell(int from) const
{
    const int count = static_cast<int>(_cells.size());
    int at = from;
    for (int step = 0; step < count; ++step) {
        at = at + 1 >= count || at + 1 < 0 ? 0 : at + 1;
        if (_cells[at].isOpen())
            break;
    }
    return at;
}

// The same search backwards. From 0, or from -1 when no cell is active, it begins at the last
// cell.
int PuzzleModel::PreviousOpenCell(int from) const
{
    const int count = static_cast<int>(_cells.size());
    int at = from;
    for (int step = 0; step < count; ++step) {
        at = at - 1 < 0 || at - 1 >= count ? count - 1 : at - 1;
        if (_cells[at].isOpen())
            break;
    }
    return at;
}

void PuzzleModel::KeyRightPressed()
{
    ActivateCell(NextOpenCell(_activeCell));
    Listener().OnNavigated();
}

void PuzzleModel::KeyLeftPressed()
{
    ActivateCell(PreviousOpenCell(_activeCell));
    Listener().OnNavigated();
}

bool PuzzleModel::IsOpenCell(int index) const
{
    return index >= 0 && index < static_cast<int>(_cells.size()) && _cells[index].isOpen();
}

// Asking for the current index does nothing and sends no event. An index that is not open, such as
// the -1 passed when the level ends, clears the selection instead. The listener receives the
// requested index, which can differ from the resulting _activeCell.
void PuzzleModel::ActivateCell(int index)
{
    if (index == _activeCell)
        return;
    _activeCell = IsOpenCell(index) ? index : -1;
    if (_activeCell >= 0)
        SelectActiveCell();
    else
        UnselectActiveCell();
    Listener().OnCellActivated(index);
}

void PuzzleModel::ActivateFirst()
{
    // When no cell is open, the current activation stays as it is.
    const auto first = std::find_if(_cells.begin(), _cells.end(), [](const PuzzleCell& cell) { return cell.isOpen(); });
    if (first != _cells.end())
        ActivateCell(static_cast<int>(first - _cells.begin()));
}

void PuzzleModel::SelectActiveCell()
{
    // This can be called directly, when the active cell may be missing, solved or locked; the
    // selection and highlights then stay unchanged.
    if (!IsOpenCell(_activeCell))
        return;
    for (std::size_t k = 0; k < _cells.size(); ++k) {
        if (static_cast<int>(k) == _activeCell)
            _cells[k].SetState(PlayfieldCellState::Selected);
        else if (_cells[k].state() != PlayfieldCellState::Default)
            _cells[k].SetState(PlayfieldCellState::Default);
    }
    const PuzzleCell& active = _cells[_activeCell];
    for (int j = 0; j < static_cast<int>(_hintCols.size()); ++j)
        _hintCols[j].Highlight(j == active.j());
    for (int i = 0; i < _rowsCount; ++i)
        _hintRows[i].Highlight(i == active.i());
    Listener().OnSelectionChanged();
}

void PuzzleModel::UnselectActiveCell()
{
    for (PuzzleCell& cell : _cells)
        cell.SetState(PlayfieldCellState::Default);
    for (PuzzleClue& clue : _hintCols)
        clue.Highlight(false);
    for (PuzzleClue& clue : _hintRows)
        clue.Highlight(false);
    Listener().OnSelectionChanged();
}

// Sends only OnSelectionChanged. ActivateCell(-1) would also report an activation, and would skip
// everything if no cell was active.
void PuzzleModel::ClearActiveCell()
{
    UnselectActiveCell();
    _activeCell = -1;
}

void PuzzleModel::SolveCellWithIndex(int cellIndex, bool animated)
{
    // The cell becomes active first because KeyRightPressed, run while the solve is processed,
    // searches onward from _activeCell.
    _activeCell = cellIndex;
    if (cellIndex < 0 || cellIndex >= static_cast<int>(_cells.size()))
        return;
    const std::string value = _cells[cellIndex].Solve();
    Listener().OnCellSolved(cellIndex, animated, 0.0f);
    ProcessSolvedCell(cellIndex, value, animated);
}

void PuzzleModel::SolveCellWithIndex(int row, int column, bool animated)
{
    // The column needs its own test: in a grid 5 wide, row 0, column 5 would otherwise become
    // index 5, the first cell of row 1.
    if (row < 0 || row >= _rowsCount || column < 0 || column >= _lettersInRow)
        return;
    SolveCellWithIndex(row * _lettersInRow + column, animated);
}

void PuzzleModel::ProcessSolvedCell(int cellIndex, const std::string& value, bool animated)
{
    if (cellIndex < 0 || cellIndex >= static_cast<int>(_cells.size()))
        return;
    RecordSolvedCell(cellIndex, value, animated);
    // Tested only after recording, since that step may fill the last open spaces and so complete
    // the level.
    if (CheckIfLevelSolved()) {
        ActivateCell(-1);
        Listener().OnLevelSolved();
    } else {
        KeyRightPressed();
    }
    Listener().OnSolveProcessed(cellIndex);
}

void PuzzleModel::RecordSolvedCell(int cellIndex, const std::string& value, bool animated)
{
    Listener().OnCellStateRecorded(cellIndex);
    UnlockNeighbours(cellIndex, animated);

    RemoveFirst(_lettersSecret, value);
    if (_lettersSecret.empty())
        DisableUnusedKeyboardLetters();

    _lettersSolved.push_back(value);
    // This occurrence must be gone before UpdateKeyForLetter looks at the list, or the key of a
    // finished letter would be highlighted instead of disabled.
    RemoveFirst(_lettersUnsolved, value);
    UpdateKeyForLetter(value);

    // The line scan reads the solved flag of each cell, so the cell must already be solved here.
    // KeyPressed and SolveCellWithIndex both see to that before processing.
    UpdateCluesOfCell(cellIndex, value, animated);
}

// Each neighbour loses the side that faces the solved cell, so the one above opens its Bottom. The
// column tests stop a step from wrapping into another row: in a grid 5 wide, cell 5 is in column 0
// and cell 4 ends the row above.
void PuzzleModel::UnlockNeighbours(int cellIndex, bool animated)
{
    const int n = _lettersInRow;
    const int i = cellIndex / n;
    const int j = cellIndex % n;
    if (i > 0)
        UnlockNeighbour(cellIndex - n, LockDirection::Bottom, animated);
    if (i < _rowsCount - 1)
        UnlockNeighbour(cellIndex + n, LockDirection::Top, animated);
    if (j > 0)
        UnlockNeighbour(cellIndex - 1, LockDirection::Right, animated);
    if (j < n - 1)
        UnlockNeighbour(cellIndex + 1, LockDirection::Left, animated);
}

void PuzzleModel::UnlockNeighbour(int cellIndex, LockDirection side, bool animated)
{
    if (_cells[cellIndex].UnlockDirection(side))
        Listener().OnSideUnlocked(cellIndex, side, animated);
}

void PuzzleModel::UpdateKeyForLetter(const std::string& value)
{
    if (Contains(_lettersUnsolved, value))
        _keyStates.AddHighlightedKey(value);
    else
        _keyStates.AddDisabledKey(value);
    Listener().OnKeysRefreshed();
}

// Spaces are solved directly, without ProcessSolvedCell, so they open no neighbouring lock and
// leave the letter lists and the active cell alone. When animated, the delay grows with the
// position: 0.1 for the first gap, 0.3 for the third.
void PuzzleModel::SolveGaps(const std::vector<int>& gaps, bool animated)
{
    for (std::size_t m = 1; m <= gaps.size(); ++m) {
        const int k = gaps[m - 1];
        _cells[k].Solve();
        Listener().OnCellSolved(k, animated, animated ? 0.1f * static_cast<float>(m) : 0.0f);
    }
}

void PuzzleModel::UpdateClues(std::optional<std::string_view> solvedLetter, bool animated)
{
    UpdateLines(0, _rowsCount, 0, static_cast<int>(_hintCols.size()), solvedLetter, animated);
}

// A solve changes the letters still needed on its own row and column only, so only
// those can have just been finished; every other line keeps its clue and its gaps.
void PuzzleModel::UpdateCluesOfCell(int cellIndex, const std::string& value, bool animated)
{
    const int i = cellIndex / _lettersInRow;
    const int j = cellIndex % _lettersInRow;
    UpdateLines(i, i + 1, j, j + 1, value, animated);
}

void PuzzleModel::UpdateLines(int firstRow, int endRow, int firstColumn, int endColumn,
                              std::optional<std::string_view> solvedLetter, bool animated)
{
    const int n = _lettersInRow;
    // Both buffers are reused by every scan, so a line's results must be consumed before the next
    // scan. The needed views point into the cells' own answers rather than copying them.
    std::vector<int> gaps;
    std::vector<std::string_view> needed;

    // Collects a line's gaps and the distinct answers still missing on it.
    auto scanLine = [&](int first, int step, int count, bool gapsCountAsNeeded, bool& gapOpen) {
        gaps.clear();
        needed.clear();
        gapOpen = false;
        for (int at = 0; at < count; ++at) {
            // The step selects the direction: 1 walks along a row, and the row width walks down a
            // column. In a grid 5 wide, column 2 visits 2, 7, 12 and so on.
            const PuzzleCell& cell = _cells[first + at * step];
            if (cell.isSpace()) {
                gaps.push_back(first + at * step);
                // Notes whether a space was still unsolved before filling, so OnGlee goes out for
                // a row that has just had a gap filled and not again for one completed earlier.
                gapOpen = gapOpen || !cell.solved();
                if (!gapsCountAsNeeded)
                    continue;
            }
            if (!cell.solved())
                AddOnce(needed, std::string_view(cell.letter()));
        }
    };

    // A letter solved for the first time shows in every clue that masked it.
    if (solvedLetter) {
        for (PuzzleClue& clue : _hintRows)
            clue.RemoveSecretsLetter(*solvedLetter);
        for (PuzzleClue& clue : _hintCols)
            clue.RemoveSecretsLetter(*solvedLetter);
    }
    bool gapOpen = false;
    for (int i = firstRow; i < endRow; ++i) {
        scanLine(i * n, 1, n, false, gapOpen);
        _hintRows[i].SetActiveLetters(needed);
        if (needed.empty()) {
            SolveGaps(gaps, animated);
            if (gapOpen)
                Listener().OnGlee();
        }
    }
    for (int j = firstColumn; j < endColumn; ++j) {
        scanLine(j, n, _rowsCount, true, gapOpen);
        _hintCols[j].SetActiveLetters(needed);
    }
    // Filling needs a fresh scan that leaves spaces out of the needed list; counted there, an
    // unsolved gap would keep its own column from ever being finished.
    for (int j = firstColumn; j < endColumn; ++j) {
        scanLine(j, n, _rowsCount, false, gapOpen);
        if (needed.empty())
            SolveGaps(gaps, animated);
    }
    Listener().OnCluesUpdated(animated);
}

// Spaces and punctuation count as well as letters, and a grid without cells counts as solved.
bool PuzzleModel::CheckIfLevelSolved() const
{
    return std::all_of(_cells.begin(), _cells.end(), [](const PuzzleCell& cell) { return cell.solved(); });
}

std::optional<std::pair<int, int>> PuzzleModel::TutorialLockersCells() const
{
    if (_lockedCells.empty())
        return std::nullopt;
    const int first = _lockedCells.front();
    // The pointed index may lie outside the grid, which IsOpenCell rejects.
    if (const int pointed = GetRandomPointedCellByLocker(first); pointed != first && IsOpenCell(pointed))
        return std::pair{first, pointed};
    // Cells whose locks have opened since the start are still listed, but they have no locked side
    // left and are passed over.
    for (const int locked : _lockedCells) {
        const int column = locked % _lettersInRow;
        // At the left and right edges -1 stands for no neighbour, because the plain index would
        // land in another row. Above the first row or below the last, the index leaves the grid
        // and fails IsOpenCell.
        const std::pair<LockDirection, int> sides[] = {{LockDirection::Left, column > 0 ? locked - 1 : -1},
                                                       {LockDirection::Right, column < _lettersInRow - 1 ? locked + 1 : -1},
                                                       {LockDirection::Top, locked - _lettersInRow},
                                                       {LockDirection::Bottom, locked + _lettersInRow}};
        for (const auto& [side, neighbour] : sides)
            if (_cells[static_cast<std::size_t>(locked)].lock().IsDirectionLocked(side) && IsOpenCell(neighbour))
                return std::pair{locked, neighbour};
    }
    return std::nullopt;
}

int PuzzleModel::GetRandomPointedCellByLocker(int lockedCell) const
{
    if (lockedCell < 0 || lockedCell >= static_cast<int>(_cells.size()))
        return lockedCell;
    // Uses the sides locked now, not those at the start, so the answer can change as sides open.
    switch (_cells[lockedCell].lock().GetRandomTutorialLockDirection()) {
    case LockDirection::Top: return lockedCell - _lettersInRow;
    case LockDirection::Right: return lockedCell + 1;
    case LockDirection::Bottom: return lockedCell + _lettersInRow;
    case LockDirection::Left: return lockedCell - 1;
    default: return lockedCell;
    }
}
