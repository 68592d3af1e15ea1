#pragma once

#include "engine/TypeName.h"
#include "game/core/IPersistence.h"

#include <string>
#include <type_traits>

namespace Quorvane::Storage {

class IPersistenceExtensions {
public:
    // The dotted, namespace-qualified name of the object's class, the usual key of its record.
    template <class T>
    static std::string GetDefaultSaveKey(const T& /*persistence*/)
    {
        static_assert(std::is_base_of_v<IPersistence, T>);
        return Engine::FullTypeName<T>();
    }
};

} // namespace Quorvane::Storage
