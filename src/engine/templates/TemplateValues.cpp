/*
 * Turns JSON values from template descriptions into typed values. Each reader takes either a
 * literal or, except for whole numbers, a theme name such as "@Theme.field", which Theme looks up
 * through the caller's function. The result is nullopt with `error` filled in when the value does
 * not fit, so a caller passes the failure on without adding a message. ReadFloats builds on
 * ReadFloat, so entries of a vector may be theme values too.
 */
#include "engine/templates/TemplateValues.h"

#include <charconv>
#include <cmath>

namespace Engine {

namespace {

bool IsThemeName(const nlohmann::json& value)
{
    if (!value.is_string())
        return false;
    const auto& text = value.get_ref<const std::string&>();
    // A lone "@" and a text starting with "@@" are plain texts, not theme names.
    return text.size() > 1 && text[0] == '@' && text[1] != '@';
}

std::string Quoted(const nlohmann::json& value) { return value.dump(); }

} // namespace

// Needs a value that passed IsThemeName: get_ref throws on a non-string, and the first character
// is dropped unchecked.
std::optional<ThemeValue> TemplateValues::Theme(const nlohmann::json& value, const Themes& themes, std::string& error,
                                                float* factor)
{
    std::string_view name = value.get_ref<const std::string&>();
    name.remove_prefix(1);
    if (const auto star = name.find('*'); star != std::string_view::npos) {
        const std::string_view number = name.substr(star + 1);
        float parsed = 0.0f;
        const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), parsed);
        // A null `factor` marks a kind that cannot be scaled, so "@A.b*2" is refused for a colour.
        // The number must also use up the whole rest: in "@A.b*1.5x" parsing stops at the x and
        // fails.
        if (!factor || failure != std::errc() || end != number.data() + number.size() || !std::isfinite(parsed)) {
            error = "bad factor in theme value " + Quoted(value);
            return std::nullopt;
        }
        *factor = parsed;
        name = name.substr(0, star);
    }
    // An empty lookup function is allowed and knows no names.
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
        // When the name was not found, Theme has already set the error; only a value of the wrong
        // kind is reported here.
        if (theme)
            error = "theme value " + Quoted(value) + " is not true or false";
        return std::nullopt;
    }
    error = "expected true or false, not " + Quoted(value);
    return std::nullopt;
}

std::optional<int> TemplateValues::ReadInt(const nlohmann::json& value, std::string& error)
{
    // The JSON library keeps 2 and 2.0 apart, so 2.0 is refused here although ReadFloat takes
    // both.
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
        float factor = 1.0f;
        const auto theme = Theme(value, themes, error, &factor);
        // The factor stays 1 when none is written. A theme value of 0.25 named with "*110" gives
        // 27.5.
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
        // Drops one "@" of the escape: "@@home" becomes "@home".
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
    // A string that is no colour falls through to the same message as a value of another type.
    if (value.is_string())
        if (const auto color = Color::FromHex(value.get_ref<const std::string&>()))
            return color;
    error = "expected a colour (\"#rrggbb\" or \"#rrggbbaa\"), not " + Quoted(value);
    return std::nullopt;
}

std::optional<std::vector<float>> TemplateValues::ReadFloats(const nlohmann::json& value, const Themes& themes,
                                                             std::string& error, std::size_t min, std::size_t max)
{
    // Both limits are inclusive. The message reads "expected 2 numbers" when they are equal and
    // "expected 2 to 3 numbers" when they differ.
    if (!value.is_array() || value.size() < min || value.size() > max) {
        error = "expected " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) +
                " numbers in a list, not " + Quoted(value);
        return std::nullopt;
    }
    std::vector<float> numbers;
    for (const auto& entry : value) {
        // One bad entry discards the whole list, and the error quotes that entry rather than the
        // list.
        const auto number = ReadFloat(entry, themes, error);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

} // namespace Engine
