#pragma once

#include "engine/Color.h"
#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// The keyboard's look: colours and sizes in reference-canvas units, read from
// Settings/KeyboardTheme.json; anything the file leaves out or spoils keeps
// its default.
struct KeyboardTheme {
    static const KeyboardTheme& Instance() { return ScriptableSingleton<KeyboardTheme>::Instance(); }

    Engine::Color panelColor = Engine::Color::FromBytes(0xEB, 0xE3, 0xD3);
    Engine::Color keyColor = Engine::Color::FromBytes(0xFF, 0xFC, 0xF5);
    Engine::Color keyDisabledColor = Engine::Color::FromBytes(0xDD, 0xD5, 0xC6);
    Engine::Color keyShadowColor = Engine::Color::FromBytes(0xC4, 0xB9, 0xA5);
    Engine::Color keyLabelColor = Engine::Color::FromBytes(0x2E, 0x2A, 0x24);
    Engine::Color keyLabelHighlightedColor = Engine::Color::FromBytes(0x2E, 0x2A, 0x24);
    Engine::Color keyLabelDisabledColor = Engine::Color::FromBytes(0xA8, 0x9F, 0x90);
    Engine::Color previewColor = Engine::Color::FromBytes(0xFF, 0xBD, 0x15);
    Engine::Color previewLabelColor = Engine::Color::FromBytes(0x2E, 0x2A, 0x24);
    Engine::Color arrowColor = Engine::Color::FromBytes(0xD2, 0xC8, 0xB5);
    std::string keyFont = "DejaVuSans-Bold";
    float keyFontSize = 60.0f;
    float previewFontSize = 84.0f;
    float arrowFontSize = 54.0f;
    float keyHeight = 140.0f;
    float keySpacing = 18.0f;
    float rowSpacing = 24.0f;
    float topPadding = 28.0f;
    float bottomPadding = 44.0f;
    float sidePadding = 15.0f;
    float arrowWidth = 170.0f;
    float keyCornerRadius = 18.0f;
    float keyShadowOffset = 6.0f;
    // The preview is this many key heights tall and reaches this far past each side of its key.
    float previewHeightFactor = 2.2f;
    float previewOverhang = 18.0f;
};

void from_json(const nlohmann::json& json, KeyboardTheme& theme);
