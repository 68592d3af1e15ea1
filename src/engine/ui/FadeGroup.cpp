/*
 * Clamps a subtree's alpha and searches upwards for a group that forbids interaction.
 */
#include "engine/ui/FadeGroup.h"

#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void FadeGroup::SetAlpha(float alpha)
{
    // Non-finite input becomes opaque; clamp alone would let NaN through.
    SceneVersion::SetLook(_alpha, std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f);
}

bool FadeGroup::AllowsInteraction(const SceneObject& object)
{
    // An interactable group nearer the object cannot override a blocking ancestor.
    for (const SceneObject* at = &object; at; at = at->parent())
        for (const auto& component : at->components())
            if (const auto* group = dynamic_cast<const FadeGroup*>(component.get()))
                if (group->isActiveAndEnabled() && !group->_interactable)
                    return false;
    return true;
}

} // namespace Engine
