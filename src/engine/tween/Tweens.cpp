#include "engine/tween/Tweens.h"

#include "engine/SceneObject.h"
#include "engine/tween/TweenManager.h"

#include <utility>

namespace Engine {

namespace {

Tween OnTransform(TweenProperty property, RectTransform& transform, const TweenValue& end, float duration)
{
    return TweenManager::Current().Create(property, &transform, &transform.gameObject(), end, duration);
}

Tween PunchOnTransform(TweenProperty property, RectTransform& transform, const TweenValue& punch, float duration,
                       int vibrato, float elasticity)
{
    return TweenManager::Current().CreatePunch(property, &transform, &transform.gameObject(), punch, duration,
                                               vibrato, elasticity);
}

template <class T>
Tween Custom(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
{
    return TweenManager::Current().CreateCustom(TweenAccessor<T>{std::move(getter), std::move(setter)},
                                                TweenValue::Of(end), duration);
}

} // namespace

Tween Tweens::Scale(RectTransform& transform, float end, float duration)
{
    return Scale(transform, Vector3(end, end, end), duration);
}

Tween Tweens::Scale(RectTransform& transform, Vector3 end, float duration)
{
    return OnTransform(TweenProperty::Scale, transform, TweenValue::Of(end), duration);
}

Tween Tweens::AnchorPos(RectTransform& transform, Vector2 end, float duration)
{
    return OnTransform(TweenProperty::AnchoredPosition, transform, TweenValue::Of(end), duration);
}

Tween Tweens::AnchorPosX(RectTransform& transform, float end, float duration)
{
    return OnTransform(TweenProperty::AnchoredPositionX, transform, TweenValue::Of(end), duration);
}

Tween Tweens::AnchorPosY(RectTransform& transform, float end, float duration)
{
    return OnTransform(TweenProperty::AnchoredPositionY, transform, TweenValue::Of(end), duration);
}

Tween Tweens::Rotate(RectTransform& transform, float degrees, float duration)
{
    return OnTransform(TweenProperty::Rotation, transform, TweenValue::Of(degrees), duration);
}

Tween Tweens::PunchRotation(RectTransform& transform, float punch, float duration, int vibrato, float elasticity)
{
    return PunchOnTransform(TweenProperty::Rotation, transform, TweenValue::Of(punch), duration, vibrato, elasticity);
}

Tween Tweens::PunchScale(RectTransform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
{
    return PunchOnTransform(TweenProperty::Scale, transform, TweenValue::Of(punch), duration, vibrato, elasticity);
}

Tween Tweens::PunchAnchorPos(RectTransform& transform, Vector2 punch, float duration, int vibrato, float elasticity)
{
    return PunchOnTransform(TweenProperty::AnchoredPosition, transform, TweenValue::Of(punch), duration, vibrato,
                            elasticity);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration)
{
    return Custom(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration)
{
    return Custom(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration)
{
    return Custom(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration)
{
    return Custom(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> call)
{
    return TweenManager::Current().DelayedCall(delay, std::move(call));
}

Sequence Tweens::CreateSequence() { return TweenManager::Current().CreateSequence(); }

int Tweens::Kill(const void* target, bool complete) { return TweenManager::Current().Kill(target, complete); }

int Tweens::Complete(const void* target) { return TweenManager::Current().Complete(target); }

bool Tweens::IsTweening(const void* target) { return TweenManager::Current().IsTweening(target); }

} // namespace Engine
