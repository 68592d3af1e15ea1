/*
 * Keeps a row of markers in step with a level's mistake count. A change event runs the
 * UpdateMistakesValue without arguments, which reads the session given to Follow and passes its
 * count on. The other overload puts every marker in its final state, then animates just the
 * difference from the previous count.
 */
#include "game/screens/BlockMistakesController.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/level/LevelSession.h"
#include "game/progress/GameplaySaves.h"
#include "game/ui/TransformExtension.h"

using Engine::Tweens;

void BlockMistakesController::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<BlockMistakesController>("BlockMistakesController")
        .Reference("background", &BlockMistakesController::_background)
        .References("mistakes", &BlockMistakesController::_mistakes);
}

void BlockMistakesController::SetBackgroundVisible(bool visible)
{
    if (_background)
        _background->SetEnabled(visible);
}

void BlockMistakesController::OnEnable()
{
    GameplaySaves::OnMistakesCountChanged.Subscribe(*this, [this] { UpdateMistakesValue(); });
}

void BlockMistakesController::UpdateMistakesValue()
{
    if (_session && !_session->completed())
        UpdateMistakesValue(_session->mistakes(), true);
}

void BlockMistakesController::UpdateMistakesValue(int value, bool animated)
{
    if (value > kMaxShown)
        return;
    const int old = _value;
    _value = value;
    const int count = static_cast<int>(_mistakes.size());
    for (int m = 0; m < count; ++m) {
        Engine::SceneObject* marker = _mistakes[static_cast<std::size_t>(m)];
        // A tween still running from the last change could leave a marker partly scaled, or hide
        // it on completion after it is shown again, so it is stopped and the scale reset first.
        Tweens::Kill(marker);
        marker->rectTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        marker->SetActive(m < value);
    }
    if (!animated)
        return;
    if (value > old) {
        // Going from 1 to 3 pops markers 2 and 1; the bounds keep the index inside the list.
        for (int m = std::min(value, count) - 1; m >= old && m >= 0; --m)
            TransformExtension::Pop(&_mistakes[static_cast<std::size_t>(m)]->rectTransform(), kAnimationTime);
    } else if (value < old) {
        // Going from 3 to 2 shrinks marker 2. The loop above has just hidden it, so it is shown
        // again until the shrink completes.
        for (int m = std::max(value, 0); m < std::min(old, count); ++m) {
            Engine::SceneObject* marker = _mistakes[static_cast<std::size_t>(m)];
            marker->SetActive(true);
            Tweens::Scale(marker->rectTransform(), 0.0f, kAnimationTime).OnComplete([marker] { marker->SetActive(false); });
        }
    }
}
