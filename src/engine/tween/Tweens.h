#pragma once

#include "engine/Color.h"
#include "engine/RectTransform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

#include <functional>

namespace Engine {

class AudioSource;
class Camera;
class FadeGroup;
class Graphic;
class ScrollView;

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

    // --- user-interface elements and audio
    // The graphic's whole colour, alpha included.
    static Tween Tint(Graphic& graphic, Color end, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Fade(FadeGroup& group, float alpha, float duration);
    static Tween Volume(AudioSource& source, float volume, float duration);
    // Normalised scroll positions: 0 left / bottom, 1 right / top.
    static Tween NormalizedPos(ScrollView& view, Vector2 end, float duration);
    static Tween HorizontalNormalizedPos(ScrollView& view, float end, float duration);
    static Tween VerticalNormalizedPos(ScrollView& view, float end, float duration);
    // Degrees, for a perspective camera.
    static Tween FieldOfView(Camera& camera, float degrees, float duration);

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
    template <class T> static int Kill(T* target, bool complete = false)
    {
        return KillTarget(TweenTarget::Of(target).identity, complete);
    }
    template <class T> static int Complete(T* target) { return KillTarget(TweenTarget::Of(target).identity, true); }
    template <class T> static bool IsTweening(T* target) { return IsTweeningTarget(TweenTarget::Of(target).identity); }

private:
    static int KillTarget(const void* identity, bool complete);
    static bool IsTweeningTarget(const void* identity);
};

} // namespace Engine
