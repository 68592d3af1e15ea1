/*
 * Turns one property's keys into timed steps on a sequence, and can put the property back to a
 * captured rest value. CaptureRest has to run before anything plays, because offsets and the
 * scale's z are worked out from what it stored. Build asks Check first, since the steps use the
 * target and its image or graphic without testing for null. The steps also hold a pointer to this
 * track, so it must outlive the sequence it built.
 */
#include "engine/animation/AnimationTrack.h"

#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine {

bool AnimationTrack::Check(std::string& problem) const
{
    if (!_target) {
        problem = "no target";
        return false;
    }
    if (_times.empty()) {
        problem = "no keys";
        return false;
    }
    // The negated test refuses NaN as well as negative times. Equal neighbours pass: 0, 0.5, 0.5
    // makes a jump at 0.5.
    for (std::size_t i = 0; i < _times.size(); ++i)
        if (!(_times[i] >= 0.0f) || (i > 0 && _times[i] < _times[i - 1])) {
            problem = "key times must start at 0 or later and never go back";
            return false;
        }
    // Only the list that the property reads has to match the times; the other is ignored.
    const std::size_t keys = _property == Property::Sprite ? _sprites.size() : _values.size();
    if (keys != _times.size()) {
        problem = std::to_string(_times.size()) + " key times but " + std::to_string(keys) +
                  (_property == Property::Sprite ? " sprites" : " values");
        return false;
    }
    if (_property == Property::Sprite && !_target->GetComponent<Image>()) {
        problem = "a sprite track needs an image on '" + _target->name() + "'";
        return false;
    }
    if (_property == Property::Alpha && !_target->GetComponent<Graphic>()) {
        problem = "an alpha track needs a graphic on '" + _target->name() + "'";
        return false;
    }
    return true;
}

float AnimationTrack::length() const
{
    std::string problem;
    // A passed Check means there is at least one key, so back() is valid.
    return Check(problem) ? _times.back() : 0.0f;
}

void AnimationTrack::CaptureRest()
{
    // Everything is captured whatever the property, so the property may be changed later without
    // capturing again. Sprite and alpha keep their earlier values when the target lacks the
    // component.
    if (!_target)
        return;
    if (const Image* image = _target->GetComponent<Image>())
        _restSprite = image->sprite();
    if (const Graphic* graphic = _target->GetComponent<Graphic>())
        _restAlpha = graphic->alpha();
    _restActive = _target->activeSelf();
    _restScale = _target->rectTransform().localScale();
    _restPosition = _target->rectTransform().anchoredPosition();
}

void AnimationTrack::RestoreRest() const
{
    if (!_target)
        return;
    // Only the property this track animates is put back, though an offset track restores both
    // coordinates.
    switch (_property) {
    case Property::Sprite:
        if (Image* image = _target->GetComponent<Image>())
            image->SetSprite(_restSprite);
        break;
    case Property::Active: _target->SetActive(_restActive); break;
    case Property::Alpha:
        if (Graphic* graphic = _target->GetComponent<Graphic>())
            graphic->SetAlpha(_restAlpha);
        break;
    case Property::Scale: _target->rectTransform().SetLocalScale(_restScale); break;
    case Property::OffsetX:
    case Property::OffsetY: _target->rectTransform().SetAnchoredPosition(_restPosition); break;
    }
}

float AnimationTrack::Number() const
{
    RectTransform& transform = _target->rectTransform();
    switch (_property) {
    case Property::Alpha: return _target->GetComponent<Graphic>()->alpha();
    case Property::Scale: return transform.localScale().x;
    case Property::OffsetX: {
        // The inverse of SetNumber: at rest x 50 and width 200, a present x of 90 reads as 0.2. A
        // part without width reads as 0 rather than dividing by zero.
        const float width = transform.rect().width;
        return width > 0.0f ? (transform.anchoredPosition().x - _restPosition.x) / width : 0.0f;
    }
    case Property::OffsetY: {
        const float height = transform.rect().height;
        return height > 0.0f ? (transform.anchoredPosition().y - _restPosition.y) / height : 0.0f;
    }
    case Property::Sprite:
    case Property::Active: break;
    }
    return 0.0f;
}

void AnimationTrack::SetNumber(float value) const
{
    RectTransform& transform = _target->rectTransform();
    switch (_property) {
    case Property::Alpha: _target->GetComponent<Graphic>()->SetAlpha(value); break;
    // x and y share the value while z stays at rest, which is why Number reads x alone.
    case Property::Scale: transform.SetLocalScale(Vector3(value, value, _restScale.z)); break;
    // The share is of the part's size now, so a move reads the same on a badge and on a sheet.
    case Property::OffsetX: transform.SetAnchoredPosition({_restPosition.x + value * transform.rect().width, _restPosition.y}); break;
    case Property::OffsetY: transform.SetAnchoredPosition({_restPosition.x, _restPosition.y + value * transform.rect().height}); break;
    case Property::Sprite:
    case Property::Active: break;
    }
}

void AnimationTrack::Apply(std::size_t key) const
{
    switch (_property) {
    case Property::Sprite: _target->GetComponent<Image>()->SetSprite(_sprites[key]); break;
    // The flag is stored as a number, so it is split at one half.
    case Property::Active: _target->SetActive(_values[key] >= 0.5f); break;
    default: SetNumber(_values[key]); break;
    }
}

Sequence AnimationTrack::Build() const
{
    Sequence sequence = Tweens::CreateSequence();
    std::string problem;
    if (!Check(problem))
        return sequence;
    // Each step is tied to the part, so a part that goes first takes only its own steps with it.
    auto at = [this, &sequence](std::size_t key) {
        // The key index is copied into the call, as the loop has moved on by the time it runs.
        sequence.Insert(_times[key], Tweens::DelayedCall(0.0f, [this, key] { Apply(key); }).SetTarget(_target));
    };
    const bool discrete = _property == Property::Sprite || _property == Property::Active;
    // A key at 0 shows with the trigger, not a frame later.
    if (_times.front() <= 0.0f)
        Apply(0);
    // Key 0 also gets a step of its own; when its time is above 0, this is what applies it.
    at(0);
    for (std::size_t key = 1; key < _times.size(); ++key) {
        const float duration = _times[key] - _times[key - 1];
        // Sprites and flags have nothing in between to tween, and two keys at the same time leave
        // no duration, so both change at once at the key's time.
        if (discrete || duration <= 0.0f) {
            at(key);
            continue;
        }
        const Tween step = Tweens::To([this] { return Number(); }, [this](float value) { SetNumber(value); }, _values[key], duration)
                               .SetEase(_ease)
                               .SetTarget(_target);
        // The tween starts at the previous key so that it ends on this one: keys at 0.2 and 0.5
        // give a step of 0.3 seconds inserted at 0.2.
        sequence.Insert(_times[key - 1], step);
    }
    return sequence;
}

} // namespace Engine
