/*
 * Looks up a property by name; the pointer refers into the type's own map.
 */
#include "engine/templates/ComponentType.h"

namespace Engine {

const ComponentType::Property* ComponentType::FindProperty(std::string_view name) const
{
    const auto found = _properties.find(name);
    return found == _properties.end() ? nullptr : &found->second;
}

} // namespace Engine
