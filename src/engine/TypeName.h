#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The namespace-qualified name of T as the compiler spells it ("Quorvane::Storage::Storage").
template <class T>
constexpr std::string_view QualifiedTypeName()
{
    constexpr std::string_view function = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr auto start = function.find(marker) + marker.size();
    constexpr auto end = function.find_first_of(";]", start);
    return function.substr(start, end - start);
}

// "Quorvane.Storage.Storage": the dotted full name under which records are stored.
template <class T>
std::string FullTypeName()
{
    std::string name(QualifiedTypeName<T>());
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return name;
}

// "Storage": the simple class name, without namespaces.
template <class T>
constexpr std::string_view SimpleTypeName()
{
    constexpr std::string_view name = QualifiedTypeName<T>();
    constexpr auto colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

} // namespace Engine
