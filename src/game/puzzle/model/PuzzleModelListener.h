#pragma once

#include "game/puzzle/model/LockDirection.h"

#include <string>

// What the puzzle rules report to the board, in the order they happen. Every
// hook does nothing by default, so a view overrides only what it shows.
class PuzzleModelListener {
public:
    virtual ~PuzzleModelListener() = default;

    // A key was typed into the active cell; a right letter has already solved it.
    virtual void OnLetterTyped(int /*cellIndex*/, const std::string& /*value*/, bool /*right*/) {}
    virtual void OnSmile() {}
    virtual void OnMistake(int /*row*/, int /*column*/) {}
    // A cell now shows its answer without typing (hint, restore, a finished row or
    // column); `delay` is when its background should change when animated.
    virtual void OnCellSolved(int /*cellIndex*/, bool /*animated*/, float /*delay*/) {}
    // The gameplay save's entry for this cell becomes 1.
    virtual void OnCellStateRecorded(int /*cellIndex*/) {}
    // One side of this cell's lock cleared; the cell's lock tells whether it is open now.
    virtual void OnSideUnlocked(int /*cellIndex*/, LockDirection /*side*/, bool /*animated*/) {}
    virtual void OnKeysRefreshed() {}
    // Needed and hidden clue letters changed; the tutorial's clue filter applies after this.
    virtual void OnCluesUpdated(bool /*animated*/) {}
    // A row was completed and one of its gaps filled in.
    virtual void OnGlee() {}
    // Cell states and clue highlights follow the active cell.
    virtual void OnSelectionChanged() {}
    // An activation request that was not for the already active index.
    virtual void OnCellActivated(int /*requestedIndex*/) {}
    // The active cell moved by the next/previous search (arrow keys, or after a solve).
    virtual void OnNavigated() {}
    // The last cell was solved; the active cell is already cleared.
    virtual void OnLevelSolved() {}
    // Everything a solve implies is done (the tutorial continues from here).
    virtual void OnSolveProcessed(int /*cellIndex*/) {}
};
