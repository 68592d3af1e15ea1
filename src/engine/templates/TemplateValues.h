#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/templates/ThemeValue.h"
#include "engine/ui/RectOffset.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Reads the values of a template's properties. A value is a literal or a
// theme value: "@BoardTheme.cellOpen" (a number may add a factor:
// "@BoardTheme.cellCornerShare*110"; a text that starts with "@" is written "@@...").
// Numbers are JSON numbers; colours "#rrggbb[aa]"; vectors [x, y] and [x, y, z];
// padding [left, right, top, bottom]; lists are arrays of the above.
class TemplateValues {
public:
    // Finds a theme value by its full name ("BoardTheme.cellOpen").
    using Themes = std::function<std::optional<ThemeValue>(std::string_view name)>;

    // The value as a V; nullopt with `error` set when it is not one.
    template <class V>
    static std::optional<V> Read(const nlohmann::json& value, const Themes& themes, std::string& error);

    // How the format calls a kind of value, for messages ("a number", "a colour").
    template <class V> static const char* KindName();

    // The value as the description writes it, for messages.
    static std::string Quoted(const nlohmann::json& value);
    // A path (or a template's name): the text, none when the value is not one.
    static std::optional<std::string> Text(const nlohmann::json& value);
    // A list of paths; none, with `error` set, when it is not one (`kind` names what was expected).
    static std::optional<std::vector<std::string>> Paths(const nlohmann::json& value, const std::string& kind, std::string& error);

private:
    // Looks up the theme value that a "@..." string names. `factor` receives the number after "*"
    // if there is one and is otherwise left alone; pass null for kinds that cannot be multiplied.
    static std::optional<ThemeValue> Theme(const nlohmann::json& value, const Themes& themes, std::string& error,
                                           float* factor);
    static std::optional<bool> ReadBool(const nlohmann::json& value, const Themes& themes, std::string& error);
    // Takes no themes because ThemeValue has no whole-number alternative, so a theme name can
    // never answer an int.
    static std::optional<int> ReadInt(const nlohmann::json& value, std::string& error);
    static std::optional<float> ReadFloat(const nlohmann::json& value, const Themes& themes, std::string& error);
    static std::optional<std::string> ReadString(const nlohmann::json& value, const Themes& themes, std::string& error);
    static std::optional<Color> ReadColor(const nlohmann::json& value, const Themes& themes, std::string& error);
    // Reads an array whose entries are all of kind V, stopping at the first one that is not.
    template <class V>
    static std::optional<std::vector<V>> ReadList(const nlohmann::json& value, const Themes& themes, std::string& error);
    // Reads an array of `min` to `max` numbers, so a caller may index the result up to `min`
    // without checking.
    static std::optional<std::vector<float>> ReadFloats(const nlohmann::json& value, const Themes& themes,
                                                        std::string& error, std::size_t min, std::size_t max);
};

// These texts complete messages of the form "expected ..., not ...", so each must read as a noun
// phrase. Full specialisations in a header need `inline`, or two source files including it would
// define them twice.
template <> inline const char* TemplateValues::KindName<bool>() { return "true or false"; }
template <> inline const char* TemplateValues::KindName<int>() { return "a whole number"; }
template <> inline const char* TemplateValues::KindName<float>() { return "a number"; }
template <> inline const char* TemplateValues::KindName<std::string>() { return "a text"; }
template <> inline const char* TemplateValues::KindName<Color>() { return "a colour"; }
template <> inline const char* TemplateValues::KindName<Vector2>() { return "[x, y]"; }
template <> inline const char* TemplateValues::KindName<Vector3>() { return "[x, y] or [x, y, z]"; }
template <> inline const char* TemplateValues::KindName<RectOffset>() { return "[left, right, top, bottom]"; }
template <> inline const char* TemplateValues::KindName<std::vector<Color>>() { return "a list of colours"; }
template <> inline const char* TemplateValues::KindName<std::vector<std::string>>() { return "a list of texts"; }
template <> inline const char* TemplateValues::KindName<std::vector<float>>() { return "a list of numbers"; }
template <> inline const char* TemplateValues::KindName<std::vector<Vector2>>() { return "a list of [x, y]"; }

template <> std::optional<bool> TemplateValues::Read<bool>(const nlohmann::json&, const Themes&, std::string&);
template <> std::optional<int> TemplateValues::Read<int>(const nlohmann::json&, const Themes&, std::string&);
template <> std::optional<float> TemplateValues::Read<float>(const nlohmann::json&, const Themes&, std::string&);
template <> std::optional<std::string> TemplateValues::Read<std::string>(const nlohmann::json&, const Themes&, std::string&);
template <> std::optional<Color> TemplateValues::Read<Color>(const nlohmann::json&, const Themes&, std::string&);
template <> std::optional<Vector2> TemplateValues::Read<Vector2>(const nlohmann::json&, const Themes&, std::string&);
template <> std::optional<Vector3> TemplateValues::Read<Vector3>(const nlohmann::json&, const Themes&, std::string&);
template <> std::optional<RectOffset> TemplateValues::Read<RectOffset>(const nlohmann::json&, const Themes&, std::string&);
template <>
std::optional<std::vector<Color>> TemplateValues::Read<std::vector<Color>>(const nlohmann::json&, const Themes&, std::string&);
template <>
std::optional<std::vector<std::string>> TemplateValues::Read<std::vector<std::string>>(const nlohmann::json&, const Themes&,
                                                                                       std::string&);
template <>
std::optional<std::vector<float>> TemplateValues::Read<std::vector<float>>(const nlohmann::json&, const Themes&, std::string&);
template <>
std::optional<std::vector<Vector2>> TemplateValues::Read<std::vector<Vector2>>(const nlohmann::json&, const Themes&, std::string&);

} // namespace Engine
