#pragma once

#include "engine/Color.h"
#include "engine/RectTransform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace Engine {

// Making tweens on the current runtime. A shortcut tween goes from the
// target's value when it starts (after its delay) to `end` over `duration`
// seconds with the default ease; its target is the object it animates, and
// the tween dies with that object.
class Tweens {
public:
    // --- rectangle transforms
    static Tween Scale(RectTransform& transform, float end, float duration);
    static Tween Scale(RectTransform& transform, Vector3 end, float duration);
    static Tween AnchorPos(RectTransform& transform, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform& transform, float end, float duration);
    static Tween AnchorPosY(RectTransform& transform, float end, float duration);
    // Degrees about the axis facing the viewer, counter-clockwise.
    static Tween Rotate(RectTransform& transform, float degrees, float duration);

    // A shake that ends where it began: `punch` away from the value and back,
    // `vibrato` times over the duration, swings the other way scaled by
    // `elasticity`, clamped to 0..1.
    static Tween PunchRotation(RectTransform& transform, float punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(RectTransform& transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchAnchorPos(RectTransform& transform, Vector2 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);

    // --- any value; tie it to its owner with SetTarget
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    // --- timing
    static Tween DelayedCall(float delay, std::function<void()> call);
    static Sequence CreateSequence();

    // --- by target: a scene object stands for its transform and components
    // too; a sequence counts for every target of its nested tweens. Return
    // how many tweens were ended.
    static int Kill(const void* target, bool complete = false);
    static int Complete(const void* target);
    static bool IsTweening(const void* target);
};

} // namespace Engine
