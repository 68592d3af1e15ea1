/*
 * Shows a rule lock on screen and keeps only a pointer to it, so what is still locked is read from
 * the rules each time it is asked. Initialize sets that pointer and the starting picture, and has
 * to run before a side is opened. UnlockDirection then fades the side's marker and asks the rules
 * whether the lock still holds: if so the padlock shakes, otherwise it opens and the whole object
 * is switched off. Both animations target the padlock group's transform, so each can stop the
 * other.
 */
#include "game/puzzle/PlayfieldCellLock.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "game/puzzle/model/PuzzleCellLock.h"

using Engine::Ease;
using Engine::Tweens;
using Engine::Vector3;

void PlayfieldCellLock::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<PlayfieldCellLock>("PlayfieldCellLock")
        .Reference("padlock", &PlayfieldCellLock::_imgLock)
        .Reference("padlockGroup", &PlayfieldCellLock::_padlockGroup)
        // Top, Right, Bottom, Left; a shorter list leaves the rest without a marker.
        .References("markers", &PlayfieldCellLock::_imgMarkers)
        .Reference("closed", [](PlayfieldCellLock& self) -> auto& { return self._sprites[Closed]; })
        .Reference("open", [](PlayfieldCellLock& self) -> auto& { return self._sprites[Open]; });
}

void PlayfieldCellLock::Initialize(const PuzzleCellLock& lock)
{
    // Kept by address, not copied: the rule lock has to stay alive as long as this component reads
    // it.
    _lock = &lock;
    ShowPicture(Closed);
    const LockDirection sides[] = {LockDirection::Top, LockDirection::Right, LockDirection::Bottom, LockDirection::Left};
    // Markers follow the sides the lock started with, while the object as a whole follows whether
    // it is still active.
    for (int k = 0; k < 4; ++k)
        if (_imgMarkers[k])
            _imgMarkers[k]->gameObject().SetActive(HasAnyDirection(lock.directionsInit(), sides[k]));
    gameObject().SetActive(lock.isActive());
}

bool PlayfieldCellLock::isActive() const { return _lock && _lock->isActive(); }

bool PlayfieldCellLock::IsDirectionLocked(LockDirection directions) const
{
    return _lock && _lock->IsDirectionLocked(directions);
}

Engine::Image* PlayfieldCellLock::MarkerWithDirection(LockDirection direction) const
{
    switch (direction) {
    case LockDirection::Top: return _imgMarkers[0];
    case LockDirection::Right: return _imgMarkers[1];
    case LockDirection::Bottom: return _imgMarkers[2];
    case LockDirection::Left: return _imgMarkers[3];
    default: return nullptr;
    }
}

void PlayfieldCellLock::ShowPicture(Picture picture)
{
    for (int k = 0; k < 2; ++k)
        if (_sprites[k])
            _sprites[k]->SetActive(k == picture);
}

void PlayfieldCellLock::UnlockDirection(LockDirection direction, bool animated)
{
    // The marker fades either way; only the whole lock goes at once when not animated.
    if (Engine::Image* marker = MarkerWithDirection(direction)) {
        Engine::SceneObject* object = &marker->gameObject();
        Tweens::Fade(*marker, 0.0f, 0.2f).OnComplete([object] { object->SetActive(false); });
    }
    // Read after the rules have cleared the side. With Top and Left locked, clearing Top gives
    // false and a shake; clearing Left then gives true and the opening.
    const bool last = !isActive();
    if (animated)
        last ? AnimateOpening() : AnimateShake();
    else if (last)
        gameObject().SetActive(false);
}

void PlayfieldCellLock::AnimateOpening()
{
    if (!_padlockGroup) {
        gameObject().SetActive(false);
        return;
    }
    Engine::RectTransform& padlock = _padlockGroup->rectTransform();
    Engine::SceneObject* whole = &gameObject();
    Tweens::Kill(&padlock);
    // The shackle swaps at 0.2 s, when the padlock is largest; the fade runs from 0.5 to 0.8 s,
    // and only then is the object switched off.
    Tweens::CreateSequence()
        .AppendInterval(0.1f)
        .Append(Tweens::Scale(padlock, 1.5f, 0.1f))
        .AppendCallback([this] { ShowPicture(Open); })
        .Append(Tweens::Scale(padlock, 1.2f, 0.2f))
        .AppendInterval(0.1f)
        .Append(Tweens::Fade(*_padlockGroup, 0.0f, 0.3f).SetEase(Ease::InCirc))
        .AppendCallback([whole] { whole->SetActive(false); })
        .SetTarget(&padlock);
}

void PlayfieldCellLock::AnimateShake()
{
    if (!_padlockGroup)
        return;
    Engine::RectTransform& padlock = _padlockGroup->rectTransform();
    Tweens::Kill(&padlock, true);
    // Insert places its tween at a set time: growing takes 0 to 0.4 s, shrinking 0.4 to 0.8 s, and
    // the rotation spans both.
    Tweens::CreateSequence()
        .Append(Tweens::Scale(padlock, 1.2f, 0.4f).SetEase(Ease::OutQuad))
        .Insert(0.0f, Tweens::PunchRotation(padlock, 10.0f, 0.8f, 10, 20.0f))
        .Insert(0.4f, Tweens::Scale(padlock, 1.0f, 0.4f).SetEase(Ease::InQuad))
        .SetTarget(&padlock);
}

