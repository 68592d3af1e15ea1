/*
 * Plays the arrow's looping nudge and its fade-in as tweens on the parts that Register wires up.
 * Choosing a variant and moving the arrow both end in RestartAnimation, which kills the running
 * nudge before starting the next. The fade works on separate images and leaves the nudge alone.
 */
#include "game/puzzle/TutorialArrowController.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ReducedMotion.h"

#include <algorithm>

using Engine::Tweens;

void TutorialArrowController::Register(Engine::ComponentRegistry& registry)
{
    using Self = TutorialArrowController;
    registry.Add<TutorialArrowController>("TutorialArrowController")
        .Reference("animated", &Self::_animated)
        .Reference("image", &Self::_imageTransform)
        .References("fadeAppearImages", &Self::_fadeAppearImages)
        .Value<std::vector<Engine::Vector2>>("variants", [](Self& self, const std::vector<Engine::Vector2>& nudges) {
            // A shorter list leaves the remaining variants at zero, and entries past the fourth
            // are dropped.
            for (std::size_t k = 0; k < self._variants.size() && k < nudges.size(); ++k)
                self._variants[k] = nudges[k];
        });
}

void TutorialArrowController::AnimateFadeAppear()
{
    for (Engine::Graphic* image : _fadeAppearImages) {
        Tweens::Kill(image);
        Tweens::Fade(*image, 1.0f, kArrowFadeAppearDuration).From(0.0f);
    }
}

void TutorialArrowController::SwitchToOverrideControllerState(int stateIndex)
{
    // RestartAnimation indexes the variants without a check, so the range is enforced here.
    if (stateIndex < 0 || stateIndex >= kControllersAmount || !_animated)
        return;
    _variant = stateIndex;
    RestartAnimation();
}

void TutorialArrowController::SetPositionAndWidth(Engine::Vector2 position, float width)
{
    if (!_animated)
        return;
    // The root takes the position and the inner part does the nudging, so neither overwrites the
    // other.
    rectTransform().SetAnchoredPosition(position);
    if (width > 0.0f && _imageTransform)
        _imageTransform->SetSizeDelta({width, _imageTransform->sizeDelta().y});
    RestartAnimation();
}

void TutorialArrowController::SetAncPosition(Engine::Vector2 position) { SetPositionAndWidth(position, 0.0f); }

float TutorialArrowController::width() const { return _imageTransform ? _imageTransform->sizeDelta().x : 0.0f; }

float TutorialArrowController::shaftStart() const { return _imageTransform ? _imageTransform->anchoredPosition().x : 0.0f; }

void TutorialArrowController::RestartAnimation()
{
    _anim.Kill();
    if (!_animated)
        return;
    // A killed nudge can leave the part midway; starting from zero keeps the swing measured from
    // the rest position.
    _animated->SetAnchoredPosition({});
    _anim = Tweens::AnchorPos(*_animated, _variants[static_cast<std::size_t>(_variant)], kNudgeDuration)
                .SetEase(Engine::Ease::InOutQuad)
                .SetLoops(ReducedMotion::Loops(2), Engine::LoopType::Yoyo);
}
