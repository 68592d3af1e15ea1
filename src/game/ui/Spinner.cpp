/*
 * Derives the angle from the clock instead of adding to it, so late or skipped updates cause no
 * drift. Awake must run before Update, which uses the stored transform unchecked.
 */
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
    const double time = static_cast<double>(Engine::Time::fixedTime());
    const auto step = static_cast<long long>(std::floor(time * 10.0));
    _transform->SetLocalRotation(-30.0f * static_cast<float>(step % kSteps));
    // No frames are needed until the next tenth of a second turns it.
    const float scale = Engine::Time::timeScale();
    // At time 1.25 the step is 12, angle 0; with scale 0.5 the wait is 0.05 / 0.5 = 0.1 s.
    if (scale > 0.0f)
        SleepFor((static_cast<double>(step + 1) / 10.0 - time) / static_cast<double>(scale));
    else
        Sleep();
}
