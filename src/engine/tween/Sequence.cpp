/*
 * Builds a sequence's timeline by passing tweens, gaps and callbacks to its manager, with
 * positions in seconds. Calls on an ended sequence do nothing, and each returns the handle for
 * chaining.
 */
#include "engine/tween/Sequence.h"

#include "engine/Logger.h"
#include "engine/tween/TweenManager.h"

#include <utility>

namespace Engine {

void Sequence::NestAt(const Tween& tween, double position) const
{
    // The manager must match because Nest takes bare slot indexes, which would name some other
    // tween in another manager.
    if (!tween.Slot() || tween._manager != _manager) {
        Logger::Warning("A sequence takes only live tweens of its own runtime");
        return;
    }
    Manager()->Nest(_index, tween._index, position);
}

Sequence Sequence::Append(Tween tween) const
{
    if (const TweenSlot* slot = Slot())
        NestAt(tween, slot->duration);
    return *this;
}

Sequence Sequence::Join(Tween tween) const
{
    // Uses the position of the last nested tween; intervals and callbacks added since do not move
    // it.
    if (const TweenSlot* slot = Slot())
        NestAt(tween, slot->lastInsert);
    return *this;
}

Sequence Sequence::Insert(float time, Tween tween) const
{
    if (Slot())
        NestAt(tween, time);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const
{
    TweenSlot* slot = Slot();
    // CanBuild logs its own refusal, so it is asked only for a live sequence.
    if (slot && Manager()->CanBuild(*slot) && seconds > 0.0f)
        slot->duration += seconds;
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const
{
    if (Slot())
        Manager()->Prepend(_index, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const
{
    if (const TweenSlot* slot = Slot())
        Manager()->AddCallback(_index, slot->duration, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> callback) const
{
    if (Slot())
        Manager()->AddCallback(_index, time, std::move(callback));
    return *this;
}

} // namespace Engine
