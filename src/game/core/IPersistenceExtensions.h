#pragma once

#include "engine/TypeName.h"
#include "game/core/IPersistence.h"

#include <string>
#include <typeinfo>

namespace Quorvane::Storage {

class IPersistenceExtensions {
public:
    // The dotted, namespace-qualified name of the object's own class (whatever the
    // reference it is reached through), the usual key of its record.
    static std::string GetDefaultSaveKey(const IPersistence& persistence)
    {
        return Engine::DottedClassName(typeid(persistence));
    }
};

} // namespace Quorvane::Storage
