/*
 * Finds properties by name, null when unknown, and runs a class's remaps on a copy in the order
 * they were added.
 */
#include "engine/templates/ComponentType.h"

namespace Engine {

const ComponentType::Property* ComponentType::FindProperty(std::string_view name) const
{
    const auto found = _properties.find(name);
    return found == _properties.end() ? nullptr : &found->second;
}

void ComponentType::RemapReferences(Component& copy, const CloneMap& map) const
{
    for (const Remap& remap : _remaps)
        remap(copy, map);
}

} // namespace Engine
