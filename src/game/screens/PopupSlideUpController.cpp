/*
 * Moves a popup's content between its resting place and a spot below the screen while the
 * background fades alongside. The base class is told of the end through DidAppear and
 * DidDisappear, which wait for the content's tween and not for the background's. With reduced
 * motion the content fades in place instead.
 */
#include "game/screens/PopupSlideUpController.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ui/ReducedMotion.h"

using Engine::Tweens;

void PopupSlideUpController::Register(Engine::ComponentRegistry& registry)
{
    auto type = registry.Add<PopupSlideUpController>("PopupSlideUpController");
    BaseProperties(type);
}

float PopupSlideUpController::HiddenY() const { return -rectTransform().rect().height; }

void PopupSlideUpController::AnimateAppearance()
{
    // The background's own alpha is its target, so it has to be read before it is zeroed.
    if (_imgBackground) {
        _bgOpacity = _imgBackground->alpha();
        _imgBackground->SetAlpha(0.0f);
        Tweens::Fade(*_imgBackground, _bgOpacity, kAnimationTime);
    }
    // With no content there is no tween to wait for, so the popup counts as shown at once.
    if (!_content) {
        DidAppear();
        return;
    }
    if (ReducedMotion::On()) {
        ReducedMotion::Fade(*_content, 0.0f, 1.0f).OnComplete([this] { DidAppear(); });
        return;
    }
    // The resting height comes from the layout and must be read before the content is moved down.
    // A popup 1920 high starts at -1920 and slides back to it.
    const float shownY = _content->anchoredPosition().y;
    _content->SetAnchoredPosition({_content->anchoredPosition().x, HiddenY()});
    Tweens::AnchorPosY(*_content, shownY, kAnimationTime).OnComplete([this] { DidAppear(); });
}

void PopupSlideUpController::AnimateDisappearance()
{
    if (_imgBackground)
        Tweens::Fade(*_imgBackground, 0.0f, kAnimationTime);
    if (!_content) {
        DidDisappear();
        return;
    }
    if (ReducedMotion::On())
        ReducedMotion::Fade(*_content, 1.0f, 0.0f).OnComplete([this] { DidDisappear(); });
    else
        Tweens::AnchorPosY(*_content, HiddenY(), kAnimationTime).OnComplete([this] { DidDisappear(); });
}

void PopupSlideUpController::StopAllAnimations()
{
    if (_imgBackground)
        Tweens::Kill(_imgBackground);
    if (_content)
        Tweens::Kill(_content);
}
