#include "game/puzzle/TutorialHand.h"

#include "engine/Runtime.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

using Engine::Tweens;

void TutorialHand::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<TutorialHand>("TutorialHand")
        .Reference("handContainer", &TutorialHand::_handContainer)
        .Reference("hand", &TutorialHand::_handTransform)
        .Reference("shadow", &TutorialHand::_handShadow);
}

void TutorialHand::Show(Engine::Vector2 position, Engine::Vector2 rectOffset)
{
    Engine::RectTransform& transform = rectTransform();
    _target = position;
    transform.SetPosition(position);
    transform.SetAnchoredPosition(transform.anchoredPosition() + rectOffset);
    transform.SetLocalScale(Engine::Vector3{0.0f, 0.0f, 1.0f});
    Tweens::Scale(transform, 1.0f, kAppearDuration).OnComplete([this] { Animate(); });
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
    _sequence.SetLoops(-1).SetTarget(this);
}

void TutorialHand::Hide()
{
    Engine::RectTransform& transform = rectTransform();
    Tweens::Kill(&transform);
    transform.SetLocalScale(Engine::Vector3{0.0f, 0.0f, 1.0f});
    Tweens::DelayedCall(kAppearDuration, [this] {
        _sequence.Kill();
        Engine::Runtime::Current().Destroy(gameObject());
    }).SetTarget(this);
}
