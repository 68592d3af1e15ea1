/*
 * Places a hand so that its graphics fit inside the parent layer, then plays a looping press on
 * it. Show calls Place, grows the root from zero and starts Animate when the growing completes;
 * Place can also be called alone to move the hand. Growing scales the root, mirroring scales
 * _mirror and the tap moves the container, so the three effects don't overwrite each other.
 */
#include "game/puzzle/TutorialHand.h"

#include "engine/Runtime.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ReducedMotion.h"

using Engine::Tweens;

void TutorialHand::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<TutorialHand>("TutorialHand")
        .Reference("mirror", &TutorialHand::_mirror)
        .Reference("handContainer", &TutorialHand::_handContainer)
        .Reference("hand", &TutorialHand::_handTransform)
        .Reference("shadow", &TutorialHand::_handShadow);
}

void TutorialHand::Show(Engine::Vector2 position, Engine::Vector2 rectOffset)
{
    Place(position, rectOffset);
    Engine::RectTransform& transform = rectTransform();
    transform.SetLocalScale(Engine::Vector3{0.0f, 0.0f, 1.0f});
    Tweens::Scale(transform, 1.0f, kAppearDuration).OnComplete([this] { Animate(); });
}

void TutorialHand::Place(Engine::Vector2 position, Engine::Vector2 rectOffset)
{
    Engine::RectTransform& transform = rectTransform();
    _target = position;
    transform.SetPosition(position);
    // Reading the anchored position back turns the screen point into the parent's layout units,
    // the ones `rectOffset` is given in.
    const Engine::Vector2 tip = transform.anchoredPosition();
    const Engine::RectTransform* layer = transform.parent();
    if (!_mirror || !layer) {
        transform.SetAnchoredPosition(tip + rectOffset);
        return;
    }
    // Measured at full size, whatever the growing in has reached.
    const Engine::Vector3 scale = transform.localScale();
    // At scale zero the bounds would shrink to a point and the inside test would say nothing about
    // the full-size hand. The caller's scale is put back at the end.
    transform.SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
    const Engine::Rect area = layer->WorldBounds();
    const auto graphics = gameObject().GetComponentsInChildren<Engine::Graphic>();
    const auto inside = [&] {
        for (const Engine::Graphic* graphic : graphics) {
            const Engine::Rect bounds = graphic->rectTransform().WorldBounds();
            if (bounds.x < area.x || bounds.y < area.y || bounds.xMax() > area.xMax() || bounds.yMax() > area.yMax())
                return false;
        }
        return true;
    };
    // As drawn, mirrored across, mirrored up, or both: the first that stays inside.
    static constexpr Engine::Vector2 kWays[] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    for (const Engine::Vector2 way : kWays) {
        _mirror->SetLocalScale(Engine::Vector3{way.x, way.y, 1.0f});
        // The offset flips with the drawing, so the hand keeps its relation to the tip: {30, -40}
        // mirrored across becomes {-30, -40}. If no way fits, the last one, mirrored both ways,
        // stays.
        transform.SetAnchoredPosition(tip + Engine::Vector2{rectOffset.x * way.x, rectOffset.y * way.y});
        if (inside())
            break;
    }
    transform.SetLocalScale(scale);
}

void TutorialHand::Animate()
{
    if (!_handContainer)
        return;
    if (_handShadow)
        _handShadow->SetAnchoredPosition(kShadowRest);
    _sequence.Kill();
    Engine::RectTransform& container = *_handContainer;
    _sequence = Tweens::CreateSequence();
    // Append begins a new step and Join runs beside it: 0.1 s of pressing, then 0.6 s of release,
    // so 0.7 s a tap. While the hand sinks to -9 its shadow rises from -125 to -100, which brings
    // the two together.
    _sequence.Append(Tweens::Scale(container, 0.9f, 0.1f))
        .Join(Tweens::AnchorPosY(container, -9.0f, 0.1f))
        .Join(Tweens::Rotate(container, 3.0f, 0.1f));
    if (_handShadow)
        _sequence.Join(Tweens::AnchorPosY(*_handShadow, kShadowPressedY, 0.1f));
    _sequence.Append(Tweens::Scale(container, 1.0f, 0.6f))
        .Join(Tweens::AnchorPosY(container, 0.0f, 0.6f))
        .Join(Tweens::Rotate(container, 0.0f, 0.6f));
    if (_handShadow)
        _sequence.Join(Tweens::AnchorPosY(*_handShadow, kShadowRest.y, 0.6f));
    _sequence.SetLoops(ReducedMotion::Loops()).SetTarget(this);
}

void TutorialHand::Hide()
{
    Engine::RectTransform& transform = rectTransform();
    // Growing in that is still under way would bring the scale back up from zero.
    Tweens::Kill(&transform);
    transform.SetLocalScale(Engine::Vector3{0.0f, 0.0f, 1.0f});
    Tweens::DelayedCall(kAppearDuration, [this] {
        _sequence.Kill();
        Engine::Runtime::Current().Destroy(gameObject());
    }).SetTarget(this);
}
