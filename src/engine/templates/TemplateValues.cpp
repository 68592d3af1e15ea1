/*
 * Turns the JSON values of a description into typed values, or into a message saying what was
 * expected. The Read specialisations are the way in; each hands over to a reader for its kind, and
 * lists and vectors read their entries through the same scalar readers. Kinds that accept theme
 * values test for the "@" form first, look the name up through the given Themes function and then
 * check that the value found has the right type. A failure comes back as nullopt with the error
 * set, and the first one ends the reading.
 */
#include "engine/templates/TemplateValues.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace Engine {

namespace {

// True for "@BoardTheme.cellOpen", false for a lone "@" and for the escaped "@@..." form. The size
// test comes first so that text[1] is a real second character.
bool IsThemeName(const nlohmann::json& value)
{
    if (!value.is_string())
        return false;
    const auto& text = value.get_ref<const std::string&>();
    return text.size() > 1 && text[0] == '@' && text[1] != '@';
}

} // namespace

std::string TemplateValues::Quoted(const nlohmann::json& value) { return value.dump(); }

// The text is taken as it stands: "@" has no special meaning here, and no error is set.
std::optional<std::string> TemplateValues::Text(const nlohmann::json& value)
{
    return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

// An empty array gives an empty list. Only the kind of each entry is checked; whether a path leads
// anywhere is not decided here.
std::optional<std::vector<std::string>> TemplateValues::Paths(const nlohmann::json& value, const std::string& kind, std::string& error)
{
    if (!value.is_array()) {
        error = "expected " + kind + ", not " + Quoted(value);
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (const auto& entry : value) {
        if (!entry.is_string()) {
            error = "expected a path, not " + Quoted(entry);
            return std::nullopt;
        }
        texts.push_back(entry.get<std::string>());
    }
    return texts;
}

// Call it only after IsThemeName has said yes: it takes the string without checking and cuts off
// the first character. "@BoardTheme.cellCornerShare*110" looks up "BoardTheme.cellCornerShare" and
// stores 110 in the factor. Without a star the factor is left alone, so the caller must give it a
// starting value.
std::optional<ThemeValue> TemplateValues::Theme(const nlohmann::json& value, const Themes& themes, std::string& error,
                                                float* factor)
{
    std::string_view name = value.get_ref<const std::string&>();
    name.remove_prefix(1);
    if (const auto star = name.find('*'); star != std::string_view::npos) {
        const std::string_view number = name.substr(star + 1);
        float parsed = 0.0f;
        const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), parsed);
        // A null factor means the kind cannot be scaled, so any star is refused. The end test
        // refuses trailing characters, as in "*110px", and the finite test is needed because
        // from_chars also accepts "inf" and "nan".
        if (!factor || failure != std::errc() || end != number.data() + number.size() || !std::isfinite(parsed)) {
            error = "bad factor in theme value " + Quoted(value);
            return std::nullopt;
        }
        *factor = parsed;
        name = name.substr(0, star);
    }
    // Calling an empty std::function would throw, so having no Themes counts as finding nothing.
    std::optional<ThemeValue> found = themes ? themes(name) : std::nullopt;
    if (!found)
        error = "no theme value " + Quoted(value);
    return found;
}

std::optional<bool> TemplateValues::ReadBool(const nlohmann::json& value, const Themes& themes, std::string& error)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (IsThemeName(value)) {
        const auto theme = Theme(value, themes, error, nullptr);
        if (theme && std::holds_alternative<bool>(*theme))
            return std::get<bool>(*theme);
        // Set only when a value was found but has another type; otherwise Theme has already
        // written its own message, which must not be overwritten.
        if (theme)
            error = "theme value " + Quoted(value) + " is not true or false";
        return std::nullopt;
    }
    error = "expected true or false, not " + Quoted(value);
    return std::nullopt;
}

// Goes by how the number is written: 3 is accepted, 3.0 is a floating-point number to the JSON
// library and is refused. Theme values are not accepted, as ThemeValue has no integer kind.
std::optional<int> TemplateValues::ReadInt(const nlohmann::json& value, std::string& error)
{
    if (value.is_number_integer())
        return value.get<int>();
    error = "expected a whole number, not " + Quoted(value);
    return std::nullopt;
}

std::optional<float> TemplateValues::ReadFloat(const nlohmann::json& value, const Themes& themes, std::string& error)
{
    if (value.is_number())
        return value.get<float>();
    if (IsThemeName(value)) {
        // One is the neutral factor for names without a star. A theme value of 0.25 with "*110"
        // gives 27.5.
        float factor = 1.0f;
        const auto theme = Theme(value, themes, error, &factor);
        if (theme && std::holds_alternative<float>(*theme))
            return std::get<float>(*theme) * factor;
        if (theme)
            error = "theme value " + Quoted(value) + " is not a number";
        return std::nullopt;
    }
    error = "expected a number, not " + Quoted(value);
    return std::nullopt;
}

std::optional<std::string> TemplateValues::ReadString(const nlohmann::json& value, const Themes& themes,
                                                      std::string& error)
{
    // Tested before the plain string case, since a theme name is a string as well and would
    // otherwise be returned as literal text.
    if (IsThemeName(value)) {
        const auto theme = Theme(value, themes, error, nullptr);
        if (theme && std::holds_alternative<std::string>(*theme))
            return std::get<std::string>(*theme);
        if (theme)
            error = "theme value " + Quoted(value) + " is not a text";
        return std::nullopt;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Takes one "@" off the escaped form: "@@home" becomes "@home". A lone "@" is returned
        // unchanged, and so is a text that came from a theme, which never gets here.
        return text.starts_with("@@") ? text.substr(1) : text;
    }
    error = "expected a text, not " + Quoted(value);
    return std::nullopt;
}

std::optional<Color> TemplateValues::ReadColor(const nlohmann::json& value, const Themes& themes, std::string& error)
{
    if (IsThemeName(value)) {
        const auto theme = Theme(value, themes, error, nullptr);
        if (theme && std::holds_alternative<Color>(*theme))
            return std::get<Color>(*theme);
        if (theme)
            error = "theme value " + Quoted(value) + " is not a colour";
        return std::nullopt;
    }
    // A string that FromHex cannot read falls through to the same message as a value that is no
    // string at all.
    if (value.is_string())
        if (const auto color = Color::FromHex(value.get_ref<const std::string&>()))
            return color;
    error = "expected a colour (\"#rrggbb\" or \"#rrggbbaa\"), not " + Quoted(value);
    return std::nullopt;
}

// Both bounds are inclusive. Entries go through ReadFloat, so each may be a theme value with a
// factor, and a bad entry is reported by itself rather than as the whole list.
std::optional<std::vector<float>> TemplateValues::ReadFloats(const nlohmann::json& value, const Themes& themes,
                                                             std::string& error, std::size_t min, std::size_t max)
{
    if (!value.is_array() || value.size() < min || value.size() > max) {
        // Equal bounds give "expected 4 numbers in a list", different ones "expected 2 to 3
        // numbers in a list".
        error = "expected " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) +
                " numbers in a list, not " + Quoted(value);
        return std::nullopt;
    }
    std::vector<float> numbers;
    for (const auto& entry : value) {
        const auto number = ReadFloat(entry, themes, error);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

// The specialisations from here on only choose the reader for their type. A new type needs one
// here, its declaration in the header so that other files use it, and a KindName if lists of it
// are to be read.
template <>
std::optional<bool> TemplateValues::Read<bool>(const nlohmann::json& value, const Themes& themes, std::string& error)
{
    return ReadBool(value, themes, error);
}

template <>
std::optional<int> TemplateValues::Read<int>(const nlohmann::json& value, const Themes&, std::string& error)
{
    return ReadInt(value, error);
}

template <>
std::optional<float> TemplateValues::Read<float>(const nlohmann::json& value, const Themes& themes, std::string& error)
{
    return ReadFloat(value, themes, error);
}

template <>
std::optional<std::string> TemplateValues::Read<std::string>(const nlohmann::json& value, const Themes& themes, std::string& error)
{
    return ReadString(value, themes, error);
}

template <>
std::optional<Color> TemplateValues::Read<Color>(const nlohmann::json& value, const Themes& themes, std::string& error)
{
    return ReadColor(value, themes, error);
}

// The exact count asked of ReadFloats is what makes the indexing below valid; the vector and
// padding readers after this one rely on it in the same way.
template <>
std::optional<Vector2> TemplateValues::Read<Vector2>(const nlohmann::json& value, const Themes& themes, std::string& error)
{
    const auto v = ReadFloats(value, themes, error, 2, 2);
    return v ? std::optional<Vector2>(Vector2{(*v)[0], (*v)[1]}) : std::nullopt;
}

template <>
std::optional<Vector3> TemplateValues::Read<Vector3>(const nlohmann::json& value, const Themes& themes, std::string& error)
{
    const auto v = ReadFloats(value, themes, error, 2, 3);
    // The third number may be left out and is then 1, not 0: [2, 3] gives (2, 3, 1).
    return v ? std::optional<Vector3>(Vector3((*v)[0], (*v)[1], v->size() > 2 ? (*v)[2] : 1.0f)) : std::nullopt;
}

template <>
std::optional<RectOffset> TemplateValues::Read<RectOffset>(const nlohmann::json& value, const Themes& themes, std::string& error)
{
    // Padding has no short form: all four numbers must be given, and they are passed on in the
    // order written.
    const auto v = ReadFloats(value, themes, error, 4, 4);
    return v ? std::optional<RectOffset>(RectOffset{(*v)[0], (*v)[1], (*v)[2], (*v)[3]}) : std::nullopt;
}

template <>
std::optional<std::vector<Color>> TemplateValues::Read<std::vector<Color>>(const nlohmann::json& value,
                                                                           const Themes& themes, std::string& error)
{
    return ReadList<Color>(value, themes, error);
}

template <>
std::optional<std::vector<std::string>> TemplateValues::Read<std::vector<std::string>>(const nlohmann::json& value,
                                                                                       const Themes& themes, std::string& error)
{
    return ReadList<std::string>(value, themes, error);
}

template <>
std::optional<std::vector<float>> TemplateValues::Read<std::vector<float>>(const nlohmann::json& value,
                                                                           const Themes& themes, std::string& error)
{
    return ReadList<float>(value, themes, error);
}

template <>
std::optional<std::vector<Vector2>> TemplateValues::Read<std::vector<Vector2>>(const nlohmann::json& value,
                                                                               const Themes& themes, std::string& error)
{
    return ReadList<Vector2>(value, themes, error);
}

// Defined only in this file, so other files reach it through Read of a vector type. An empty array
// gives an empty list.
template <class V>
std::optional<std::vector<V>> TemplateValues::ReadList(const nlohmann::json& value, const Themes& themes, std::string& error)
{
    if (!value.is_array()) {
        error = std::string("expected ") + KindName<std::vector<V>>() + ", not " + value.dump();
        return std::nullopt;
    }
    std::vector<V> list;
    for (const auto& entry : value) {
        // Read<V> brings the entry's own rules along, such as theme values and "@@" in texts. One
        // bad entry refuses the whole list, with the message about that entry.
        auto read = Read<V>(entry, themes, error);
        if (!read)
            return std::nullopt;
        list.push_back(std::move(*read));
    }
    return list;
}

} // namespace Engine
