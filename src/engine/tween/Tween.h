#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>

namespace Engine {

class TweenManager;
struct TweenSlot;

// A handle to a running tween (see Tweens for making one). Copies name the
// same tween. Once the tween has ended (completed or killed) every call on a
// handle does nothing and IsActive() is false, so handles may be kept freely.
//
// Settings return the handle for chaining; give them before the tween starts
// (after its delay), and before adding it to a sequence.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    // count -1 loops for ever (not inside a sequence).
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // The end is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    // Runs on unscaled time, so a paused time scale does not stop it.
    Tween SetIgnoreTimeScale(bool ignore = true) const;
    // Ties the tween to a target for Tweens::Kill / Complete; a scene object,
    // a component or a rectangle transform also kills it when destroyed.
    template <class T> Tween SetTarget(T* target) const { return SetTarget(TweenTarget::Of(target)); }

    // Goes from the end value it was made with to the target's current value,
    // and shows the start at once. Set SetRelative before it.
    Tween From() const;
    // Starts from `start` (shown at once) and goes to the end value.
    Tween From(float start) const { return FromValue(TweenValue::Of(start)); }
    Tween From(Vector2 start) const { return FromValue(TweenValue::Of(start)); }
    Tween From(Vector3 start) const { return FromValue(TweenValue::Of(start)); }
    Tween From(Color start) const { return FromValue(TweenValue::Of(start)); }

    Tween OnStart(std::function<void()> callback) const;
    Tween OnUpdate(std::function<void()> callback) const;
    // After every pass of the loops, the last included.
    Tween OnStepComplete(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;
    // Whenever the tween ends: completed, killed, or its target destroyed.
    Tween OnKill(std::function<void()> callback) const;

    // Stops the tween where it is; with `complete`, jumps to the end first.
    void Kill(bool complete = false) const;
    // Jumps to the end values, runs OnComplete and ends the tween. A tween
    // looping for ever ends at the end of its current pass.
    void Complete() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(std::uint32_t manager, std::uint32_t index, std::uint32_t generation)
        : _manager(manager), _index(index), _generation(generation)
    {
    }
    TweenManager* Manager() const;
    TweenSlot* Slot() const;

    std::uint32_t _manager = 0;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;

private:
    Tween SetTarget(const TweenTarget& target) const;
    Tween FromValue(const TweenValue& start) const;
    Tween SetCallback(std::function<void()> TweenSlot::*which, std::function<void()> callback) const;
};

} // namespace Engine
