/*
 * Demangles a run-time type's name and dots it, falling back to the raw name when demangling
 * fails.
 */
#include "engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string DottedClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return DottedName(status == 0 && readable ? readable.get() : type.name());
}

} // namespace Engine
