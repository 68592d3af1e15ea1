#pragma once

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/TypeName.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/PropertyContext.h"
#include "engine/templates/TemplateValues.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Describes the settable properties of component class T:
//     registry.Add<Image>("Image")
//         .Setter("color", &Image::SetColor)
//         .Enum<Image::Shape>("shape", &Image::SetShape, {{"Rectangle", Image::Shape::Rectangle}, ...})
//         .Reference<Graphic>("target", [](Button& b, Graphic* g) { b.SetTargetGraphic(g); });
// A reference is a path from the template's root ("Content/Row/Cell"); to an
// object or transform (R = SceneObject, RectTransform) or to the first
// component of class R on that object.
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : _type(type) {}

    // A value of kind V; `set(T&, const V&)` applies it.
    template <class V, class F> ComponentTypeBuilder& Value(std::string name, F set)
    {
        _type.AddProperty(std::move(name), {TemplateValues::KindName<V>(), [set](const nlohmann::json& value,
                                                                                PropertyContext& context,
                                                                                std::string& error) {
                                                 auto read = TemplateValues::Read<V>(value, context.themes(), error);
                                                 if (!read)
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
        return Value<V>(std::move(name), [set](T& self, const V& value) { (self.*set)(value); });
    }

    // A value written straight into a field.
    template <class C, class V> ComponentTypeBuilder& Field(std::string name, V C::*member)
    {
        return Value<V>(std::move(name), [member](T& self, const V& value) { self.*member = value; });
    }

    // One of the named values of enum E.
    template <class E, class F> ComponentTypeBuilder& Enum(std::string name, F set, std::vector<std::pair<std::string, E>> names)
    {
        std::string kind = "one of";
        for (const auto& [label, unused] : names)
            kind += " \"" + label + "\"";
        _type.AddProperty(std::move(name), {kind, [set, names, kind](const nlohmann::json& value, PropertyContext& context,
                                                                     std::string& error) {
                                                 const auto text = TemplateValues::Read<std::string>(value, context.themes(), error);
                                                 for (const auto& [label, e] : names)
                                                     if (text && *text == label) {
                                                         context.AddSetter([set, e = e](Component& component) {
                                                             set(static_cast<T&>(component), e);
                                                         });
                                                         return true;
                                                     }
                                                 error = "expected " + kind + ", not " + TemplateValues::Quoted(value);
                                                 return false;
                                             }});
        return *this;
    }
    template <class E, class C> ComponentTypeBuilder& Enum(std::string name, void (C::*set)(E), std::vector<std::pair<std::string, E>> names)
    {
        return Enum<E>(std::move(name), [set](T& self, E value) { (self.*set)(value); }, std::move(names));
    }

    // A path to one element; `set(T&, R*)`.
    template <class R, class F> ComponentTypeBuilder& Reference(std::string name, F set)
    {
        _type.AddProperty(std::move(name), {std::string("a path to ") + KindOf<R>(),
                                            [set](const nlohmann::json& value, PropertyContext& context, std::string& error) {
                                                auto path = TemplateValues::Text(value);
                                                if (!path) {
                                                    error = std::string("expected a path to ") + KindOf<R>() + ", not " + TemplateValues::Quoted(value);
                                                    return false;
                                                }
                                                context.AddReference({std::move(*path)}, FitsOf<R>(), KindOf<R>(),
                                                                     [set](Component& self, const ResolvedTarget* targets, std::size_t) {
                                                                         set(static_cast<T&>(self), Cast<R>(targets[0]));
                                                                     });
                                                return true;
                                            }});
        return *this;
    }

    // A list of paths; `set(T&, std::vector<R*>)`.
    template <class R, class F> ComponentTypeBuilder& References(std::string name, F set)
    {
        _type.AddProperty(std::move(name), {std::string("a list of paths to ") + KindOf<R>(),
                                            [set](const nlohmann::json& value, PropertyContext& context, std::string& error) {
                                                auto paths = TemplateValues::Paths(value, std::string("a list of paths to ") + KindOf<R>(), error);
                                                if (!paths)
                                                    return false;
                                                context.AddReference(std::move(*paths), FitsOf<R>(), KindOf<R>(),
                                                                     [set](Component& self, const ResolvedTarget* targets, std::size_t count) {
                                                                         std::vector<R*> list;
                                                                         list.reserve(count);
                                                                         for (std::size_t i = 0; i < count; ++i)
                                                                             list.push_back(Cast<R>(targets[i]));
                                                                         set(static_cast<T&>(self), std::move(list));
                                                                     });
                                                return true;
                                            }});
        return *this;
    }

    // The name of another template, checked when this one is read; `set(T&, TemplateRef)`.
    template <class F> ComponentTypeBuilder& TemplateProperty(std::string name, F set)
    {
        _type.AddProperty(std::move(name), {"a template name", [set](const nlohmann::json& value, PropertyContext& context,
                                                                    std::string& error) {
                                                 const auto name = TemplateValues::Text(value);
                                                 if (!name) {
                                                     error = "expected a template name, not " + TemplateValues::Quoted(value);
                                                     return false;
                                                 }
                                                 auto found = context.TemplateNamed(*name, error);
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
        static const std::string name(SimpleTypeName<R>());
        return name.c_str();
    }
    template <class R> static PropertyContext::Fits FitsOf()
    {
        if constexpr (kIsElement<R>)
            return nullptr;
        else
            return [](const Component& component) { return dynamic_cast<const R*>(&component) != nullptr; };
    }
    template <class R> static R* Cast(const ResolvedTarget& target)
    {
        if constexpr (std::is_same_v<R, SceneObject>)
            return target.object;
        else if constexpr (std::is_same_v<R, RectTransform>)
            return &target.object->rectTransform();
        else
            return static_cast<R*>(target.component);
    }

    ComponentType& _type;
};

} // namespace Engine
