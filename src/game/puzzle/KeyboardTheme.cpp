#include "game/puzzle/KeyboardTheme.h"

#include "game/ui/Log.h"

#include <nlohmann/json.hpp>

namespace {

void Read(const nlohmann::json& json, const char* name, Engine::Color& field)
{
    const auto found = json.find(name);
    if (found == json.end())
        return;
    const auto color = found->is_string() ? Engine::Color::FromHex(found->get<std::string>()) : std::nullopt;
    if (color)
        field = *color;
    else
        Log::Error(std::string("KeyboardTheme: '") + name + "' is not a colour, keeping " + field.ToHex());
}

void Read(const nlohmann::json& json, const char* name, float& field)
{
    const auto found = json.find(name);
    if (found == json.end())
        return;
    if (found->is_number())
        field = found->get<float>();
    else
        Log::Error(std::string("KeyboardTheme: '") + name + "' is not a number, keeping the default");
}

void Read(const nlohmann::json& json, const char* name, std::string& field)
{
    const auto found = json.find(name);
    if (found == json.end())
        return;
    if (found->is_string())
        field = found->get<std::string>();
    else
        Log::Error(std::string("KeyboardTheme: '") + name + "' is not a text, keeping " + field);
}

} // namespace

void from_json(const nlohmann::json& json, KeyboardTheme& theme)
{
    if (!json.is_object()) {
        Log::Error("KeyboardTheme: not a record, using the defaults");
        return;
    }
#define GLYPHICA_READ(field) Read(json, #field, theme.field)
    GLYPHICA_READ(panelColor);
    GLYPHICA_READ(keyColor);
    GLYPHICA_READ(keyDisabledColor);
    GLYPHICA_READ(keyShadowColor);
    GLYPHICA_READ(keyLabelColor);
    GLYPHICA_READ(keyLabelHighlightedColor);
    GLYPHICA_READ(keyLabelDisabledColor);
    GLYPHICA_READ(previewColor);
    GLYPHICA_READ(previewLabelColor);
    GLYPHICA_READ(arrowColor);
    GLYPHICA_READ(keyFont);
    GLYPHICA_READ(keyFontSize);
    GLYPHICA_READ(previewFontSize);
    GLYPHICA_READ(arrowFontSize);
    GLYPHICA_READ(keyHeight);
    GLYPHICA_READ(keySpacing);
    GLYPHICA_READ(rowSpacing);
    GLYPHICA_READ(topPadding);
    GLYPHICA_READ(bottomPadding);
    GLYPHICA_READ(sidePadding);
    GLYPHICA_READ(arrowWidth);
    GLYPHICA_READ(keyCornerRadius);
    GLYPHICA_READ(keyShadowOffset);
    GLYPHICA_READ(previewHeightFactor);
    GLYPHICA_READ(previewOverhang);
#undef GLYPHICA_READ
}
