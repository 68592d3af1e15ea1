#pragma once

#include "game/puzzle/model/LockDirection.h"

// The rule side of a cell's lock: which sides are still closed.
class PuzzleCellLock {
public:
    void Initialize(LockDirection directions);

    bool isActive() const { return _lockedDirections != LockDirection::Undefined; }
    bool IsDirectionLocked(LockDirection directions) const { return HasAnyDirection(_lockedDirections, directions); }

    // Clears one side; true when that was the last locked side.
    bool UnlockDirection(LockDirection direction);

    // The first locked side in the order Left, Right, Top, Bottom; Undefined when open.
    LockDirection GetRandomTutorialLockDirection() const;

    LockDirection directionsInit() const { return _directionsInit; }
    LockDirection lockedDirections() const { return _lockedDirections; }

private:
    LockDirection _directionsInit = LockDirection::Undefined;
    LockDirection _lockedDirections = LockDirection::Undefined;
};
