/*
 * Turns each typed shortcut into a call on the current runtime's TweenManager, which holds and
 * runs the tweens; nothing is stored here. Shortcuts for engine objects pack their value into a
 * TweenValue and go through On or PunchOnTransform, which add the object's identity and owner. The
 * getter and setter forms go through Custom, which ties the tween to no object. Delayed calls,
 * sequences and the calls by target pass straight to the manager.
 */
#include "engine/tween/Tweens.h"

#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Camera.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/tween/TweenManager.h"

#include <utility>

namespace Engine {

namespace {

// A tween of one of `subject`'s values, which dies with it.
template <class T> Tween On(TweenProperty property, T& subject, const TweenValue& end, float duration)
{
    // The subject goes in twice: as an untyped pointer to write through, and as a TweenTarget to
    // find and kill the tween by. The two addresses may differ, since a component's identity is
    // its Component base. The compiler can't check that the property suits T, so callers must pair
    // them correctly.
    return TweenManager::Current().Create(property, &subject, TweenTarget::Of(&subject), end, duration);
}

Tween PunchOnTransform(TweenProperty property, RectTransform& transform, const TweenValue& punch, float duration,
                       int vibrato, float elasticity)
{
    // The punch is an offset from the value at the start, not an end value: a punch of 15 on a
    // rotation of 30 swings towards 45 and settles back at 30.
    return TweenManager::Current().CreatePunch(property, &transform, TweenTarget::Of(&transform), punch, duration,
                                               vibrato, elasticity);
}

// T picks both the accessor alternative and the TweenValue::Of overload, so the two agree on the
// number of floats: one for a float, four for a Color.
template <class T>
Tween Custom(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
{
    return TweenManager::Current().CreateCustom(TweenAccessor<T>{std::move(getter), std::move(setter)},
                                                TweenValue::Of(end), duration);
}

} // namespace

Tween Tweens::Scale(RectTransform& transform, float end, float duration)
{
    // Sets z as well: an end of 2 becomes (2, 2, 2), three floats like those PunchScale hands over
    // for the same property.
    return Scale(transform, Vector3(end, end, end), duration);
}

Tween Tweens::Scale(RectTransform& transform, Vector3 end, float duration)
{
    return On(TweenProperty::Scale, transform, TweenValue::Of(end), duration);
}

Tween Tweens::AnchorPos(RectTransform& transform, Vector2 end, float duration)
{
    return On(TweenProperty::AnchoredPosition, transform, TweenValue::Of(end), duration);
}

Tween Tweens::AnchorPosX(RectTransform& transform, float end, float duration)
{
    return On(TweenProperty::AnchoredPositionX, transform, TweenValue::Of(end), duration);
}

Tween Tweens::AnchorPosY(RectTransform& transform, float end, float duration)
{
    return On(TweenProperty::AnchoredPositionY, transform, TweenValue::Of(end), duration);
}

Tween Tweens::Rotate(RectTransform& transform, float degrees, float duration)
{
    return On(TweenProperty::Rotation, transform, TweenValue::Of(degrees), duration);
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

Tween Tweens::Tint(Graphic& graphic, Color end, float duration)
{
    // Drives alpha too, so a Fade running on the same graphic competes for that channel.
    return On(TweenProperty::GraphicColor, graphic, TweenValue::Of(end), duration);
}

Tween Tweens::Fade(Graphic& graphic, float alpha, float duration)
{
    return On(TweenProperty::GraphicAlpha, graphic, TweenValue::Of(alpha), duration);
}

Tween Tweens::Fade(FadeGroup& group, float alpha, float duration)
{
    return On(TweenProperty::FadeGroupAlpha, group, TweenValue::Of(alpha), duration);
}

Tween Tweens::Volume(AudioSource& source, float volume, float duration)
{
    return On(TweenProperty::AudioVolume, source, TweenValue::Of(volume), duration);
}

Tween Tweens::NormalizedPos(ScrollView& view, Vector2 end, float duration)
{
    return On(TweenProperty::ScrollPosition, view, TweenValue::Of(end), duration);
}

Tween Tweens::HorizontalNormalizedPos(ScrollView& view, float end, float duration)
{
    return On(TweenProperty::ScrollHorizontal, view, TweenValue::Of(end), duration);
}

Tween Tweens::VerticalNormalizedPos(ScrollView& view, float end, float duration)
{
    return On(TweenProperty::ScrollVertical, view, TweenValue::Of(end), duration);
}

Tween Tweens::FieldOfView(Camera& camera, float degrees, float duration)
{
    // Keep the end strictly between 0 and 180; Camera::SetFieldOfView turns down anything else.
    return On(TweenProperty::FieldOfView, camera, TweenValue::Of(degrees), duration);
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
    // Takes no target, so whatever the call captures must still be there when the delay runs out.
    return TweenManager::Current().DelayedCall(delay, std::move(call));
}

Sequence Tweens::CreateSequence() { return TweenManager::Current().CreateSequence(); }

// Tweens::Complete ends up here too, with complete set. The identity must come from
// TweenTarget::Of, as in On, or a component's address may not match.
int Tweens::KillTarget(const void* identity, bool complete) { return TweenManager::Current().Kill(identity, complete); }

bool Tweens::IsTweeningTarget(const void* identity) { return TweenManager::Current().IsTweening(identity); }

} // namespace Engine
