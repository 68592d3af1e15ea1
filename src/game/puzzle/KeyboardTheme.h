#pragma once

#include "engine/templates/ThemeValue.h"
#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>

// The keyboard's proportions in layout units (the canvas is 1220 wide), read
// from Settings/KeyboardTheme.json; its colours, font and corners are the
// board's (BoardTheme). The key width is not here: it follows the keyboard's width.
// Templates name them as "@KeyboardTheme.<field>".
class KeyboardTheme : public ScriptableSingleton<KeyboardTheme> {
public:
    // A field by name, or a size made from them: "height" (the whole keyboard),
    // "line1Y".."line3Y" (each line's top below the keyboard's top, negative)
    // and "previewHeight"; nullopt for any other name.
    std::optional<Engine::ThemeValue> Value(std::string_view name) const;

    float keyHeight = 140.0f;
    float keySpacing = 18.0f;
    float rowSpacing = 24.0f;
    float topPadding = 28.0f;
    float bottomPadding = 44.0f;
    float sidePadding = 15.0f;
    float arrowWidth = 170.0f;
    float arrowFontSize = 54.0f;
    float keyShadowOffset = 6.0f;
    // The letter preview over a pressed key: its height in key heights, how
    // far it reaches past each side of the key, and its letter's size.
    float previewHeightFactor = 2.2f;
    float previewOverhang = 18.0f;
    float previewFontSize = 84.0f;
};

// Fields the file leaves out, or gives as something other than a number, keep their defaults.
void from_json(const nlohmann::json& json, KeyboardTheme& theme);
