#pragma once

#include "engine/CloneMap.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/TypeName.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/PropertyContext.h"
#include "engine/templates/TemplateValues.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Describes the settable properties of component class T and the references it holds:
//     registry.Add<Image>("Image")
//         .Setter("color", &Image::SetColor)
//         .Enum<Image::Shape>("shape", &Image::SetShape, {{"Rectangle", Image::Shape::Rectangle}, ...});
//     registry.Add<Button>("Button").Reference("targetGraphic", &Button::_target);
// A reference is a path from the template's root ("Content/Row/Cell"); to an
// object or transform (a field of SceneObject* or RectTransform*) or to the
// first component of the field's class on that object. Each reference is named
// once, by where it is kept: descriptions set it there, and a copy of a live
// object (TemplateLibrary::Instantiate) points it into the copy.
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : _type(type) {}

    // A value of kind V; `set(T&, const V&)` applies it.
    template <class V, class F> ComponentTypeBuilder& Value(std::string name, F set)
    {
        return CheckedValue<V>(std::move(name), [](const V&, std::string&) { return true; }, std::move(set));
    }

    // A value of kind V that `check(const V&, std::string& error)` may refuse, saying why in `error`.
    template <class V, class C, class F> ComponentTypeBuilder& CheckedValue(std::string name, C check, F set)
    {
        _type.AddProperty(std::move(name), {TemplateValues::KindName<V>(), [check, set](const nlohmann::json& value,
                                                                                       PropertyContext& context,
                                                                                       std::string& error) {
                                                 auto read = TemplateValues::Read<V>(value, context.themes(), error);
                                                 if (!read || !check(*read, error))
                                                     return false;
                                                 context.AddSetter([set, v = std::move(*read)](Component& component) {
                                                     set(static_cast<T&>(component), v);
                                                 });
                                                 return true;
                                             }});
        return *this;
    }

    // A value given to one of T's (or a base's) setters.
    template <class C, class A> ComponentTypeBuilder& Setter(std::string name, void (C::*set)(A))
    {
        using V = std::remove_cvref_t<A>;
        // V is the parameter type without const and reference, so a setter taking `const Color&`
        // is read as Color. C is deduced separately from T because a setter inherited from a base
        // has the base's pointer type. An overloaded setter cannot be deduced here and needs a
        // lambda through Value.
        return Value<V>(std::move(name), [set](T& self, const V& value) { (self.*set)(value); });
    }

    // A value written straight into a field.
    template <class C, class V> ComponentTypeBuilder& Field(std::string name, V C::*member)
    {
        // No setter runs, so this suits fields whose change needs no further reaction from the
        // component.
        return Value<V>(std::move(name), [member](T& self, const V& value) { self.*member = value; });
    }

    // One of the named values of enum E.
    template <class E, class F> ComponentTypeBuilder& Enum(std::string name, F set, std::vector<std::pair<std::string, E>> names)
    {
        // The same text serves as the property's kind and in its errors: labels None and Radial
        // give: one of "None" "Radial".
        std::string kind = "one of";
        for (const auto& [label, unused] : names)
            kind += " \"" + label + "\"";
        _type.AddProperty(std::move(name), {kind, [set, names, kind](const nlohmann::json& value, PropertyContext& context,
                                                                     std::string& error) {
                                                 // A value that is not a string leaves `text` empty,
                                                 // matches no label and ends in the error below,
                                                 // which replaces whatever Read reported. Labels are
                                                 // compared exactly, including case, and the first
                                                 // match wins.
                                                 const auto text = TemplateValues::Read<std::string>(value, context.themes(), error);
                                                 for (const auto& [label, e] : names)
                                                     if (text && *text == label) {
                                                         // Copies the one matched value, so the closure does
                                                         // not refer to the reader's list of names.
                                                         context.AddSetter([set, e = e](Component& component) {
                                                             set(static_cast<T&>(component), e);
                                                         });
                                                         return true;
                                                     }
                                                 error = "expected " + kind + ", not " + value.dump();
                                                 return false;
                                             }});
        return *this;
    }
    template <class E, class C> ComponentTypeBuilder& Enum(std::string name, void (C::*set)(E), std::vector<std::pair<std::string, E>> names)
    {
        // A lambda is not a pointer to member, so this call picks the general overload above and
        // does not recurse.
        return Enum<E>(std::move(name), [set](T& self, E value) { (self.*set)(value); }, std::move(names));
    }

    // A path to one element, kept where `field` says: a member of T (or of a
    // class T is built on), `&Button::_target`, or a function of T& that
    // gives the place inside a nested value (an element of an array).
    template <class Field>
        requires std::invocable<Field&, T&>
    ComponentTypeBuilder& Reference(std::string name, Field field)
    {
        using R = std::remove_pointer_t<Kept<Field>>;
        static_assert(std::is_pointer_v<Kept<Field>>, "a reference is kept in a pointer");
        _type.AddProperty(std::move(name), {std::string("a path to ") + KindOf<R>(),
                                            [field](const nlohmann::json& value, PropertyContext& context, std::string& error) {
                                                if (!value.is_string()) {
                                                    error = std::string("expected a path to ") + KindOf<R>() + ", not " + value.dump();
                                                    return false;
                                                }
                                                context.AddReference({value.get<std::string>()}, FitsOf<R>(), KindOf<R>(),
                                                                     [field](Component& self, const ResolvedTarget* targets, std::size_t) {
                                                                         std::invoke(field, static_cast<T&>(self)) = Cast<R>(targets[0]);
                                                                     });
                                                return true;
                                            }});
        return Remapped(std::move(field));
    }
    // One kept in a member of a nested value: `&Playfield::_parts, &Playfield::Parts::rows`.
    template <class Outer, class Inner> ComponentTypeBuilder& Reference(std::string name, Outer outer, Inner inner)
    {
        return Reference(std::move(name), Nested(outer, inner));
    }

    // A list of paths, kept in a vector or an array (a shorter list leaves the
    // array's last places empty; of a longer one, the first that fit are kept);
    // `field` as for Reference.
    template <class Field>
        requires std::invocable<Field&, T&>
    ComponentTypeBuilder& References(std::string name, Field field)
    {
        using R = std::remove_pointer_t<typename Kept<Field>::value_type>;
        _type.AddProperty(std::move(name), {std::string("a list of paths to ") + KindOf<R>(),
                                            [field](const nlohmann::json& value, PropertyContext& context, std::string& error) {
                                                if (!value.is_array()) {
                                                    error = std::string("expected a list of paths to ") + KindOf<R>() + ", not " + value.dump();
                                                    return false;
                                                }
                                                std::vector<std::string> paths;
                                                for (const auto& path : value) {
                                                    if (!path.is_string()) {
                                                        error = "expected a path, not " + path.dump();
                                                        return false;
                                                    }
                                                    paths.push_back(path.get<std::string>());
                                                }
                                                context.AddReference(std::move(paths), FitsOf<R>(), KindOf<R>(),
                                                                     [field](Component& self, const ResolvedTarget* targets, std::size_t count) {
                                                                         auto& list = std::invoke(field, static_cast<T&>(self));
                                                                         if constexpr (IsVector<Kept<Field>>) {
                                                                             list.clear();
                                                                             list.reserve(count);
                                                                             for (std::size_t i = 0; i < count; ++i)
                                                                                 list.push_back(Cast<R>(targets[i]));
                                                                         } else {
                                                                             list = {};
                                                                             for (std::size_t i = 0; i < std::min(count, list.size()); ++i)
                                                                                 list[i] = Cast<R>(targets[i]);
                                                                         }
                                                                     });
                                                return true;
                                            }});
        return Remapped(std::move(field));
    }

    // References no description names, which the component fills in itself
    // (parts it makes while running): copies point them into themselves as
    // well. `field` as for Reference or References.
    template <class Field> ComponentTypeBuilder& Remapped(Field field)
    {
        _type.AddRemap([field](Component& copy, const CloneMap& map) {
            auto& kept = std::invoke(field, static_cast<T&>(copy));
            if constexpr (std::is_pointer_v<Kept<Field>>)
                map.Remap(kept);
            else
                for (auto*& element : kept)
                    map.Remap(element);
        });
        return *this;
    }

    // The name of another template, checked when this one is read; `set(T&, TemplateRef)`.
    template <class F> ComponentTypeBuilder& TemplateProperty(std::string name, F set)
    {
        _type.AddProperty(std::move(name), {"a template name", [set](const nlohmann::json& value, PropertyContext& context,
                                                                    std::string& error) {
                                                 if (!value.is_string()) {
                                                     error = "expected a template name, not " + value.dump();
                                                     return false;
                                                 }
                                                 // The name is looked up while reading, so an unknown
                                                 // template fails this property at once instead of
                                                 // when the component is set up.
                                                 auto found = context.TemplateNamed(value.get<std::string>(), error);
                                                 if (!found)
                                                     return false;
                                                 context.AddSetter([set, ref = std::move(*found)](Component& component) {
                                                     set(static_cast<T&>(component), ref);
                                                 });
                                                 return true;
                                             }});
        return *this;
    }

private:
    template <class R> static constexpr bool kIsElement = std::is_same_v<R, SceneObject> || std::is_same_v<R, RectTransform>;
    // What a field of T keeps: R* for one reference, a vector or array of R* for a list.
    template <class Field> using Kept = std::remove_reference_t<std::invoke_result_t<Field&, T&>>;
    template <class List> static constexpr bool IsVector = std::is_same_v<List, std::vector<typename List::value_type>>;

    template <class Outer, class Inner> static auto Nested(Outer outer, Inner inner)
    {
        return [outer, inner](T& self) -> auto& { return std::invoke(inner, std::invoke(outer, self)); };
    }

    template <class R> static const char* KindOf()
    {
        if constexpr (std::is_same_v<R, SceneObject>)
            return "an element";
        else if constexpr (std::is_same_v<R, RectTransform>)
            return "a transform";
        else
            return KindName<R>();
    }
    template <class R> static const char* KindName()
    {
        // There is one static string per R, so the returned pointer stays valid after the call; a
        // local string would leave it dangling.
        static const std::string name(SimpleTypeName<R>());
        return name.c_str();
    }
    template <class R> static PropertyContext::Fits FitsOf()
    {
        // A null test tells the context that no component is wanted. Otherwise dynamic_cast also
        // accepts classes derived from R.
        if constexpr (kIsElement<R>)
            return nullptr;
        else
            return [](const Component& component) { return dynamic_cast<const R*>(&component) != nullptr; };
    }
    // The static_cast relies on the test from FitsOf for the same R, so both must be given the
    // same R. A null component stays null, but the transform case needs a non-null object.
    template <class R> static R* Cast(const ResolvedTarget& target)
    {
        if constexpr (std::is_same_v<R, SceneObject>)
            return target.object;
        else if constexpr (std::is_same_v<R, RectTransform>)
            return &target.object->rectTransform();
        else
            return static_cast<R*>(target.component);
    }

    // Held by reference, so the registry must keep this type alive while the chain runs; adding
    // the same name again would replace it.
    ComponentType& _type;
};

} // namespace Engine
