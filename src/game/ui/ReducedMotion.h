#pragma once

#include "engine/tween/Tween.h"

namespace Engine {
class RectTransform;
}

// The player's "Reduce motion" switch as the views read it: short fades stand in
// for confetti, bursts, waves and slides, and looping hints (a tapping hand, a
// pulsing letter) rest after their first cycles, still showing where to tap.
class ReducedMotion {
public:
    // The cycles a looping hint runs before it rests.
    static constexpr int kLoopCycles = 3;
    // The length of a fade that stands in for a movement.
    static constexpr float kFadeSeconds = 0.3f;

    // The switch is on (off until the saves are read).
    static bool On();
    // SetLoops' count for a looping hint of `loopsPerCycle` loops a cycle (a yoyo's
    // cycle is two): for ever (-1), or its first cycles with less motion.
    static int Loops(int loopsPerCycle = 1);
    // `part` and all below it fade from `from` to `to` in kFadeSeconds, where it is,
    // through its fade group (made when it has none); the tween is tied to `part`.
    static Engine::Tween Fade(Engine::RectTransform& part, float from, float to);
};
