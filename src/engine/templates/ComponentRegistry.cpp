/*
 * Looks up a registered component type by name, giving null for unknown names.
 */
#include "engine/templates/ComponentRegistry.h"

namespace Engine {

std::shared_ptr<const ComponentType> ComponentRegistry::Find(std::string_view name) const
{
    const auto found = _types.find(name);
    return found == _types.end() ? nullptr : found->second;
}

} // namespace Engine
