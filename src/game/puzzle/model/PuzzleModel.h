#pragma once

#include "game/puzzle/model/GlyphicaLevel.h"
#include "game/puzzle/model/KeyboardKeyStates.h"
#include "game/puzzle/model/PuzzleCell.h"
#include "game/puzzle/model/PuzzleClue.h"
#include "game/puzzle/model/PuzzleModelListener.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class ClueAxis { Column, Row };

// A clue letter that starts masked: which clue, and the letter.
struct HiddenClueLetter {
    ClueAxis axis = ClueAxis::Column;
    int clue = 0;
    std::string letter;

    bool operator==(const HiddenClueLetter&) const = default;
};

// The puzzle of one level without any drawing: cells, letter lists, clues, key
// states and the active cell, and the rules that change them. The board drives it
// and draws what the listener reports.
class PuzzleModel {
public:
    enum class TypeResult { NoActiveCell, Right, Wrong };

    // Builds cells, clues (shuffled, secrets masked) and applies the first clue update.
    explicit PuzzleModel(const GlyphicaLevel& level, PuzzleModelListener* listener = nullptr);

    // The listener is not owned; nullptr silences the model.
    void SetListener(PuzzleModelListener* listener) { _listener = listener; }

    // The keyboard's starting disabled keys; run once its layout is known.
    void InitializeKeyStates();
    // Solves every cell the gameplay save marks, in index order, as if just solved.
    void Restore(const std::vector<int>& cellsStates);

    TypeResult KeyPressed(const std::string& value);
    void KeyRightPressed();
    void KeyLeftPressed();
    void ActivateCell(int index);
    void ActivateFirst();
    void SelectActiveCell();
    void UnselectActiveCell();
    // No active cell, without the activation's consequences (the tutorial's pause between words).
    void ClearActiveCell();
    // A solve that is not typed (hint, restore): the cell at once, then its consequences.
    void SolveCellWithIndex(int cellIndex, bool animated);
    void SolveCellWithIndex(int row, int column, bool animated);
    void ProcessSolvedCell(int cellIndex, const std::string& value, bool animated);
    // Every clue and every finished line's gaps, as at the start.
    void UpdateClues(std::optional<std::string_view> solvedLetter, bool animated);
    void DisableUnusedKeyboardLetters();
    bool CheckIfLevelSolved() const;

    // The index the next/previous search stops at; not an open cell when none is left.
    int NextOpenCell(int from) const;
    int PreviousOpenCell(int from) const;
    bool IsOpenCell(int index) const;
    // The neighbour the lockers tutorial points at for a locked cell; the cell itself when open.
    int GetRandomPointedCellByLocker(int lockedCell) const;
    // The lockers lesson's locked cell and the open neighbour it points at: the first
    // locked cell, pointing as above, or when that neighbour is not open (the level
    // checker refuses such levels) the first locked cell with a locked side, in the
    // order Left, Right, Top, Bottom, whose neighbour is open. None when no lock has one.
    std::optional<std::pair<int, int>> TutorialLockersCells() const;

    int lettersInRow() const { return _lettersInRow; }
    int rowsCount() const { return _rowsCount; }
    // (x = cells per row, y = rows).
    std::pair<int, int> GetPlayfieldSize() const { return {_lettersInRow, _rowsCount}; }
    int activeCell() const { return _activeCell; }
    const std::vector<PuzzleCell>& cells() const { return _cells; }
    const std::vector<int>& lockedCells() const { return _lockedCells; }
    const std::vector<PuzzleClue>& hintCols() const { return _hintCols; }
    const std::vector<PuzzleClue>& hintRows() const { return _hintRows; }
    const std::vector<std::string>& lettersAll() const { return _lettersAll; }
    const std::vector<std::string>& lettersSolved() const { return _lettersSolved; }
    const std::vector<std::string>& lettersUnsolved() const { return _lettersUnsolved; }
    const std::vector<std::string>& lettersSecret() const { return _lettersSecret; }
    const std::vector<HiddenClueLetter>& hiddenLetters() const { return _hiddenLetters; }
    const KeyboardKeyStates& keyStates() const { return _keyStates; }

private:
    void RecordSolvedCell(int cellIndex, const std::string& value, bool animated);
    // The facing side of each neighbour of a cell just solved.
    void UnlockNeighbours(int cellIndex, bool animated);
    void UnlockNeighbour(int cellIndex, LockDirection side, bool animated);
    void UpdateCluesOfCell(int cellIndex, const std::string& value, bool animated);
    // Needed letters and finished gaps of the rows and columns in [first, end), with
    // a solved letter shown again in every clue that masked it.
    void UpdateLines(int firstRow, int endRow, int firstColumn, int endColumn,
                     std::optional<std::string_view> solvedLetter, bool animated);
    void SolveGaps(const std::vector<int>& gaps, bool animated);
    void UpdateKeyForLetter(const std::string& value);

    PuzzleModelListener& Listener() const;

    PuzzleModelListener* _listener = nullptr;

    int _lettersInRow = 0;
    int _rowsCount = 0;
    int _activeCell = -1;
    std::vector<PuzzleCell> _cells;
    std::vector<int> _lockedCells;
    std::vector<PuzzleClue> _hintCols;
    std::vector<PuzzleClue> _hintRows;
    std::vector<std::string> _lettersAll;
    std::vector<std::string> _lettersSolved;
    std::vector<std::string> _lettersUnsolved;
    std::vector<std::string> _lettersSecret;
    std::vector<HiddenClueLetter> _hiddenLetters;
    KeyboardKeyStates _keyStates;
};
