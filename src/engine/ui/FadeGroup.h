#pragma once

#include "engine/ComponentOf.h"
#include "engine/SceneVersion.h"
#include "engine/ui/UiElement.h"

namespace Engine {

class SceneObject;

// Fades a whole subtree: its alpha multiplies the colour of every graphic
// below it (nested groups multiply). A group that is not interactable turns
// off the buttons below it; one that does not block raycasts lets the
// pointer pass through its subtree.
class FadeGroup : public ComponentOf<FadeGroup, UiElement> {
public:
    Kind uiKind() const override { return Kind::FadeGroup; }

    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { SceneVersion::SetHit(_blocksRaycasts, value); }

    // False when an enabled group on the object or above it is not interactable.
    static bool AllowsInteraction(const SceneObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Engine
