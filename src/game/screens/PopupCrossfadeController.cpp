/*
 * Chains two fades each way between the background and a copy of it used as a cover, with the
 * content switched on or off while an opaque image hides the change. The cover is created by the
 * appearance and kept for closing. The chain ends in DidAppear or DidDisappear, and without the
 * images it goes there directly.
 */
#include "game/screens/PopupCrossfadeController.h"

#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

using Engine::Tweens;

void PopupCrossfadeController::Register(Engine::ComponentRegistry& registry)
{
    auto type = registry.Add<PopupCrossfadeController>("PopupCrossfadeController");
    CrossfadeProperties(type);
}

void PopupCrossfadeController::HideContent(bool hide)
{
    if (_content)
        _content->gameObject().SetActive(!hide);
}

void PopupCrossfadeController::AnimateAppearance()
{
    HideContent(true);
    if (!_imgBackground) {
        HideContent(false);
        DidAppear();
        return;
    }
    Engine::SceneObject& background = _imgBackground->gameObject();
    Engine::SceneObject& cover = Engine::TemplateLibrary::Current().Instantiate(background, background.parent());
    cover.SetName("Foreground");
    cover.SetActive(false);
    _imgForeground = cover.GetComponent<Engine::Image>();
    _imgBackground->SetAlpha(0.0f);
    Tweens::Fade(*_imgBackground, 1.0f, kFadeTime).OnComplete([this] {
        HideContent(false);
        if (!_imgForeground) {
            DidAppear();
            return;
        }
        // The last sibling is drawn on top, so the opaque cover hides the content just activated
        // beneath it.
        _imgForeground->gameObject().SetAsLastSibling();
        _imgForeground->gameObject().SetActive(true);
        _imgForeground->SetAlpha(1.0f);
        Tweens::Fade(*_imgForeground, 0.0f, kFadeTime).OnComplete([this] { DidAppear(); });
    });
}

void PopupCrossfadeController::DidAppear()
{
    if (_imgForeground)
        _imgForeground->gameObject().SetActive(false);
    PopupController::DidAppear();
}

void PopupCrossfadeController::AnimateDisappearance()
{
    // A popup shown at rest never ran its appearance and so has no cover; it closes without a
    // fade.
    if (!_imgForeground || !_imgBackground) {
        HideContent(true);
        DidDisappear();
        return;
    }
    Engine::SceneObject& cover = _imgForeground->gameObject();
    cover.SetAsLastSibling();
    cover.SetActive(true);
    // The cover is opaque by now, so removing it together with the content leaves the equal
    // background in view. The two fades of 0.2 s take 0.4 s in all.
    Tweens::Fade(*_imgForeground, 1.0f, kFadeTime).OnComplete([this] {
        HideContent(true);
        _imgForeground->gameObject().SetActive(false);
        Tweens::Fade(*_imgBackground, 0.0f, kFadeTime).OnComplete([this] { DidDisappear(); });
    });
}

// The completion callbacks capture this popup, so its tweens have to be killed before it is
// destroyed; DidDisappear calls this first.
void PopupCrossfadeController::StopAllAnimations()
{
    if (_imgBackground)
        Tweens::Kill(_imgBackground);
    if (_imgForeground)
        Tweens::Kill(_imgForeground);
}
