/*
 * Forwards calls on a handle to the slot of its tween. Each call first resolves manager, index and
 * generation through Slot, and does nothing when that gives null. Simple settings are written
 * straight into the slot; whatever touches the target index, the shown value or the life of the
 * tween goes through the manager.
 */
#include "engine/tween/Tween.h"

#include "engine/Logger.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace Engine {

// Generation 0 marks a default handle, which has no manager.
TweenManager* Tween::Manager() const { return _generation ? TweenManager::FromId(_manager) : nullptr; }

TweenSlot* Tween::Slot() const
{
    TweenManager* manager = Manager();
    return manager ? manager->Resolve(_index, _generation) : nullptr;
}

bool Tween::IsActive() const { return Slot() != nullptr; }

Tween Tween::SetEase(Ease ease) const
{
    if (TweenSlot* slot = Slot())
        slot->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const
{
    if (TweenSlot* slot = Slot())
        slot->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const
{
    TweenSlot* slot = Slot();
    if (!slot)
        return *this;
    // A sequence needs a finite length for its nested tweens, so an endless count is cut to one
    // pass.
    if (count < 0 && slot->parent != TweenSlot::kNone) {
        Logger::Warning("A tween inside a sequence cannot loop for ever; it plays once");
        count = 1;
    }
    // Any negative count is stored as -1, and 0 becomes 1.
    slot->loops = count < 0 ? -1 : std::max(1, count);
    slot->loopType = type;
    return *this;
}

Tween Tween::SetRelative(bool relative) const
{
    if (TweenSlot* slot = Slot())
        slot->relative = relative;
    return *this;
}

Tween Tween::SetIgnoreTimeScale(bool ignore) const
{
    if (TweenSlot* slot = Slot())
        slot->ignoreTimeScale = ignore;
    return *this;
}

// Goes through the manager because the tween must also be filed under its new target.
Tween Tween::SetTarget(const TweenTarget& target) const
{
    if (Slot())
        Manager()->Retarget(_index, target);
    return *this;
}

Tween Tween::From() const
{
    if (Slot())
        Manager()->FromEnd(_index);
    return *this;
}

Tween Tween::FromValue(const TweenValue& start) const
{
    if (Slot())
        Manager()->FromValue(_index, start);
    return *this;
}

// One setter serves the callbacks by taking the slot member to fill; a second call replaces the
// first callback.
Tween Tween::SetCallback(std::function<void()> TweenSlot::*which, std::function<void()> callback) const
{
    if (TweenSlot* slot = Slot())
        slot->*which = std::move(callback);
    return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const { return SetCallback(&TweenSlot::onStart, std::move(callback)); }
Tween Tween::OnUpdate(std::function<void()> callback) const { return SetCallback(&TweenSlot::onUpdate, std::move(callback)); }
Tween Tween::OnStepComplete(std::function<void()> callback) const
{
    return SetCallback(&TweenSlot::onStepComplete, std::move(callback));
}
Tween Tween::OnComplete(std::function<void()> callback) const
{
    return SetCallback(&TweenSlot::onComplete, std::move(callback));
}
Tween Tween::OnKill(std::function<void()> callback) const { return SetCallback(&TweenSlot::onKill, std::move(callback)); }

void Tween::Kill(bool complete) const
{
    // The index alone could name a later tween in the same slot, hence the check first.
    if (Slot())
        Manager()->KillTween(_index, complete);
}

void Tween::Complete() const { Kill(true); }

} // namespace Engine
