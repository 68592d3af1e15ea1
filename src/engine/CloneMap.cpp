/*
 * Finds the copy of an original: null stays null, unknown objects map to themselves, and rect
 * transforms are looked up through their owning object.
 */
#include "engine/CloneMap.h"

#include "engine/SceneObject.h"

namespace Engine {

SceneObject* CloneMap::Map(SceneObject* original) const
{
    if (!original)
        return nullptr;
    const auto found = _objects.find(original);
    return found == _objects.end() ? original : found->second;
}

RectTransform* CloneMap::Map(RectTransform* original) const
{
    if (!original)
        return nullptr;
    return &Map(&original->gameObject())->rectTransform();
}

} // namespace Engine
