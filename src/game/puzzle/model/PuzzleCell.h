#pragma once

#include "game/puzzle/model/LockDirection.h"
#include "game/puzzle/model/PlayfieldCellState.h"
#include "game/puzzle/model/PuzzleCellLock.h"

#include <string>
#include <string_view>

// The rule side of one grid cell: its answer, whether it shows it, its lock and
// its selection state. The cell view draws from this.
class PuzzleCell {
public:
    // Sets the cell up from its solution and puzzle entries; returns the solved flag.
    bool Initialize(int i, int j, std::string solution, std::string_view puzzle);

    int i() const { return _i; }
    int j() const { return _j; }
    const std::string& letter() const { return _solution; }
    const std::string& label() const { return _label; }
    bool solved() const { return _solved; }
    PlayfieldCellState state() const { return _state; }
    void SetState(PlayfieldCellState state) { _state = state; }
    const PuzzleCellLock& lock() const { return _lock; }

    // A single Unicode letter: only these feed the clues and the letter lists.
    bool isLetterCell() const { return _isLetterCell; }
    bool isSpace() const { return _isSpace; }
    bool isPunctuation() const { return _isPunctuation; }
    // False for punctuation, spaces and hyphens: those do not pop when the level ends.
    bool isLetter() const { return _isLetter; }
    bool locked() const { return _lock.isActive(); }
    bool disabled() const { return _solved || locked(); }
    bool isOpen() const { return !disabled(); }

    // A typed letter: right when it equals the answer exactly; a right one solves the cell.
    bool SetValue(std::string_view value);
    // Shows the answer and returns it.
    const std::string& Solve();
    // Clears a side that is still locked; false when it was not.
    bool UnlockDirection(LockDirection direction);

    static bool IsPunctuationMark(std::string_view text);
    static bool IsWhitespaceText(std::string_view text);
    static bool IsLetterText(std::string_view text);
    static bool IsLetterForAnimation(std::string_view text);
    // A puzzle entry read as a set of locked sides; anything but an integer 0 to 15 is none.
    static LockDirection ReadLockDirections(std::string_view puzzleEntry);

private:
    int _i = 0;
    int _j = 0;
    std::string _solution;
    std::string _label;
    bool _solved = false;
    PlayfieldCellState _state = PlayfieldCellState::Default;
    PuzzleCellLock _lock;
    bool _isLetterCell = false;
    bool _isSpace = false;
    bool _isPunctuation = false;
    bool _isLetter = false;
};
