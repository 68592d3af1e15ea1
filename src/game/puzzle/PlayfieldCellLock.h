#pragma once

#include "engine/ComponentOf.h"
#include "game/puzzle/model/LockDirection.h"

#include <array>

namespace Engine {
class ComponentRegistry;
class FadeGroup;
class Image;
class SceneObject;
} // namespace Engine

class PuzzleCellLock;

// The padlock drawn over a locked cell, with a marker on every side that is
// still locked. The sides themselves live in the cell's rules; this shows them
// and animates each opening.
class PlayfieldCellLock : public Engine::ComponentOf<PlayfieldCellLock> {
public:
    enum Picture { Closed = 0, Open = 1 };

    static void Register(Engine::ComponentRegistry& registry);

    PlayfieldCellLock() = default;
    PlayfieldCellLock(const PlayfieldCellLock& other) = default;

    void Initialize(const PuzzleCellLock& lock);
    bool isActive() const;
    bool IsDirectionLocked(LockDirection directions) const;
    // `direction` has just been cleared in the rules; animates what that opened.
    void UnlockDirection(LockDirection direction, bool animated);
    // The marker of a single side; none for any other value.
    Engine::Image* MarkerWithDirection(LockDirection direction) const;

    // A live copy (the tutorial's focus copy) draws its own padlock.

private:
    void ShowPicture(Picture picture);
    void AnimateOpening();
    void AnimateShake();

    Engine::Image* _imgLock = nullptr;            // the padlock's body
    Engine::FadeGroup* _padlockGroup = nullptr;   // the whole padlock: it scales, shakes and fades
    std::array<Engine::Image*, 4> _imgMarkers{}; // Top, Right, Bottom, Left
    std::array<Engine::SceneObject*, 2> _sprites{}; // closed, open shackle
    const PuzzleCellLock* _lock = nullptr;
};
