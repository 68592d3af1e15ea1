#include "game/ui/Spinner.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

#include <cmath>

bool Spinner::activeSelf() const { return gameObject().activeSelf(); }

void Spinner::SetActiveSelf(bool active) { gameObject().SetActive(active); }

void Spinner::Awake() { _transform = &rectTransform(); }

void Spinner::Update()
{
    const auto step = static_cast<long long>(std::floor(static_cast<double>(Engine::Time::fixedTime()) * 10.0));
    _transform->SetLocalRotation(-30.0f * static_cast<float>(step % kSteps));
}
