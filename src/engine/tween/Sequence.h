#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace Engine {

// A tween made of tweens and callbacks placed on one timeline. Build it
// before it starts (on the first frame after it was made, or after its delay);
// a tween handed to it stops running on its own and plays only as part of
// the sequence, its own delay included. Killing the sequence kills them all;
// a nested tween killed on its own drops out and the rest plays on. Build a
// sequence completely before nesting it in another.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the sequence so far.
    Sequence Append(Tween tween) const;
    // At the same time as the tween appended, joined or inserted last.
    Sequence Join(Tween tween) const;
    // At `time` seconds from the sequence's start.
    Sequence Insert(float time, Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    // Moves everything so far later by `seconds`.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float time, std::function<void()> callback) const;

private:
    friend class TweenManager;
    using Tween::Tween;
    void NestAt(const Tween& tween, double position) const;
};

} // namespace Engine
