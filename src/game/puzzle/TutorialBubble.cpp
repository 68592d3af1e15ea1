/*
 * Shows one line of text by fading in its group, and on hiding blanks the group at once and leaves
 * the object's destruction to a delayed call.
 */
#include "game/puzzle/TutorialBubble.h"

#include "engine/Runtime.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Label.h"

void TutorialBubble::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<TutorialBubble>("TutorialBubble")
        .Reference("fadeGroup", &TutorialBubble::_fadeGroup)
        .Reference("text", &TutorialBubble::_lblText);
}

void TutorialBubble::Show(const std::string& text)
{
    gameObject().SetActive(true);
    if (_lblText)
        _lblText->SetText(text);
    if (_fadeGroup)
        Engine::Tweens::Fade(*_fadeGroup, 1.0f, kFadeDuration).From(0.0f);
}

void TutorialBubble::Hide()
{
    if (_fadeGroup) {
        // A fade-in still running would raise the alpha again after it is set to zero.
        Engine::Tweens::Kill(_fadeGroup);
        _fadeGroup->SetAlpha(0.0f);
    }
    Engine::Tweens::DelayedCall(kFadeDuration, [this] { Engine::Runtime::Current().Destroy(gameObject()); }).SetTarget(this);
}

const std::string& TutorialBubble::text() const
{
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::string none;
    return _lblText ? _lblText->text() : none;
}
