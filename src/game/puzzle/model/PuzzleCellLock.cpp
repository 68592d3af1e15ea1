/*
 * Keeps a cell's closed sides as direction flags; unlocking removes them from the current set,
 * while the starting set stays unchanged.
 */
#include "game/puzzle/model/PuzzleCellLock.h"

#include <initializer_list>

void PuzzleCellLock::Initialize(LockDirection directions)
{
    _directionsInit = directions;
    _lockedDirections = directions;
}

bool PuzzleCellLock::UnlockDirection(LockDirection direction)
{
    // Without this check, unlocking a lock that is already open would return true again.
    if (!IsDirectionLocked(direction))
        return false;
    _lockedDirections = _lockedDirections & ~direction;
    return !isActive();
}

LockDirection PuzzleCellLock::GetRandomTutorialLockDirection() const
{
    for (const LockDirection side : {LockDirection::Left, LockDirection::Right, LockDirection::Top, LockDirection::Bottom})
        if (IsDirectionLocked(side))
            return side;
    return LockDirection::Undefined;
}
