/*
 * Answers each press and release with one scale tween, killing whatever still runs on the rect
 * transform first so the two never compete.
 */
#include "app/ShowcasePressScale.h"

#include "engine/tween/Tweens.h"

using Engine::Tweens;

void ShowcasePressScale::OnPointerDown(const Engine::PointerEventData&)
{
    Tweens::Kill(&rectTransform());
    Tweens::Scale(rectTransform(), 0.92f, 0.08f).SetEase(Engine::Ease::OutQuad);
}

void ShowcasePressScale::OnPointerUp(const Engine::PointerEventData&)
{
    Tweens::Kill(&rectTransform());
    Tweens::Scale(rectTransform(), 1.0f, 0.35f).SetEase(Engine::Ease::OutBack);
}
