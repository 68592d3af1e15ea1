/*
 * Merges what the active layout elements of one object report for an axis. Minimum, preferred and
 * flexible are settled separately, so each may come from a different component.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/ui/ComponentCast.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Engine {

LayoutSizes LayoutUtility::GetSizes(const SceneObject& object, int axis)
{
    float values[3] = {0.0f, 0.0f, 0.0f};
    // The lowest possible start lets a first offer replace the default of 0.
    int priorities[3] = {INT_MIN, INT_MIN, INT_MIN};
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled())
            continue;
        const auto* element = ComponentCast<ILayoutElement>(std::as_const(*component));
        if (!element)
            continue;
        const LayoutSizes sizes = element->GetLayoutSizes(axis);
        const float offered[3] = {sizes.min, sizes.preferred, sizes.flexible};
        const int priority = element->layoutPriority();
        for (int i = 0; i < 3; ++i) {
            // A negative size claims no priority, so a lower-priority element can still supply it.
            if (offered[i] < 0.0f)
                continue;
            if (priority > priorities[i]) {
                values[i] = offered[i];
                priorities[i] = priority;
            } else if (priority == priorities[i]) {
                values[i] = std::max(values[i], offered[i]);
            }
        }
    }
    // A minimum of 50 with a preferred size of 30 returns 50 for both.
    return {values[0], std::max(values[0], values[1]), values[2]};
}

} // namespace Engine
