#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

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

// "Quorvane::Storage::Storage" -> "Quorvane.Storage.Storage".
inline std::string DottedName(std::string_view qualified)
{
    std::string name;
    name.reserve(qualified.size());
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        if (qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += qualified[i];
        }
    }
    return name;
}

// "Quorvane.Storage.Storage": the dotted full name under which records are stored.
template <class T>
std::string FullTypeName()
{
    return DottedName(QualifiedTypeName<T>());
}

// The dotted full name of a run-time type ("Quorvane.Storage.Storage"): an object's own
// class, when reached through a reference to one of its bases.
std::string DottedClassName(const std::type_info& type);

// "Storage": the simple class name, without namespaces.
template <class T>
constexpr std::string_view SimpleTypeName()
{
    constexpr std::string_view name = QualifiedTypeName<T>();
    constexpr auto colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

} // namespace Engine
