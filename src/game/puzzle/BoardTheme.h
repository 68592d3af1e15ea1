#pragma once

#include "engine/Color.h"
#include "engine/templates/ThemeValue.h"
#include "engine/ui/KeyFocus.h"
#include "game/puzzle/BoardLayout.h"
#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

// The look of the game, the board and the keyboard: warm paper, dark ink, one accent for
// what the player is working on. Every colour and size of the puzzle views comes
// from here (assets/Settings/BoardTheme.json), so the look changes in one place.
// Templates name them as "@BoardTheme.<field>".
class BoardTheme : public ScriptableSingleton<BoardTheme> {
public:
    using Color = Engine::Color;

    // A field by name, or one of the colours mixed from them ("lockHole", "hintDim",
    // "hintMaskBottom", "hintTarget", "keyShadowFaded", "popupDim", "inkSoft", "inkClear", "cardClear", "paperVeil", "dangerSoft") and "cellInnerCornerShare" (the
    // selection frame's inside); nullopt for any other name.
    std::optional<Engine::ThemeValue> Value(std::string_view name) const;

    // --- surfaces and ink. Text reads at 4.5:1 against what it lies on, and the letters
    // meant to look faded (finished clue letters, disabled keys) at 3:1 (the layout check
    // measures every label on every screen).
    Color paper = Color::FromBytes(0xF6, 0xF0, 0xE4);
    Color ink = Color::FromBytes(0x2B, 0x2A, 0x33);
    Color mutedInk = Color::FromBytes(0x65, 0x60, 0x57);
    Color accent = Color::FromBytes(0xFF, 0xBD, 0x15);
    Color accentInk = Color::FromBytes(0x91, 0x66, 0x00);

    // --- cells: backgrounds by state, letters right and wrong
    Color cellOpen = Color::FromBytes(0xFF, 0xFD, 0xF8);
    Color cellHighlighted = Color::FromBytes(0xFF, 0xF3, 0xD1);
    Color cellSolved = Color::FromBytes(0xEA, 0xE0, 0xCC);
    Color cellGap = Color::FromBytes(0xF6, 0xF0, 0xE4, 0x00); // a solved space between words
    Color cellSelection = Color::FromBytes(0xFF, 0xBD, 0x15);
    Color cellSelectionInner = Color::FromBytes(0xFF, 0xF3, 0xD1);
    Color letterRight = Color::FromBytes(0x2B, 0x2A, 0x33);
    Color letterWrong = Color::FromBytes(0xC0, 0x49, 0x27);

    // --- locks
    Color lockShade = Color::FromBytes(0x2B, 0x2A, 0x33, 0x2E);
    Color padlock = Color::FromBytes(0x5C, 0x56, 0x4E);
    Color padlockOpen = Color::FromBytes(0x91, 0x66, 0x00);
    Color lockMarker = Color::FromBytes(0x5C, 0x56, 0x4E);

    // --- clues: background normal and highlighted, letters needed / finished / finished in a highlighted clue
    Color clueBackground = Color::FromBytes(0xEE, 0xE5, 0xD4);
    Color clueHighlighted = Color::FromBytes(0xFF, 0xDE, 0x85);
    Color clueNeeded = Color::FromBytes(0x2B, 0x2A, 0x33);
    Color clueFinished = Color::FromBytes(0x8A, 0x82, 0x75);
    Color clueFinishedHighlighted = Color::FromBytes(0x9B, 0x7B, 0x35);
    Color clueHiddenMarker = Color::FromBytes(0x8A, 0x83, 0x77);

    // --- keyboard keys: background enabled / disabled, labels normal / highlighted / disabled, pressed look
    Color keyBackground = Color::FromBytes(0xFF, 0xFD, 0xF8);
    Color keyDisabledBackground = Color::FromBytes(0xE4, 0xDB, 0xCA);
    Color keyLabel = Color::FromBytes(0x2B, 0x2A, 0x33);
    Color keyLabelHighlighted = Color::FromBytes(0x2B, 0x2A, 0x33);
    Color keyLabelDisabled = Color::FromBytes(0x7C, 0x75, 0x69);
    Color keyPressed = Color::FromBytes(0xFF, 0xBD, 0x15);
    Color keyShadow = Color::FromBytes(0xDC, 0xD0, 0xBA);

    // --- the screens and popups around the board: hearts, a second accent for good news, confetti
    Color heart = Color::FromBytes(0xC0, 0x49, 0x27);
    Color teal = Color::FromBytes(0x2E, 0xB8, 0xA6);
    Color blue = Color::FromBytes(0x3A, 0x86, 0xFF);
    Color pink = Color::FromBytes(0xFF, 0x6F, 0x91);
    Color green = Color::FromBytes(0x8A, 0xC9, 0x26);
    Color card = Color::FromBytes(0xFF, 0xFD, 0xF8);
    // The keyboard's focus ring round the button it is on.
    Color focusRing = Color::FromBytes(0x2B, 0x2A, 0x33);

    // --- sizes, in layout units (the canvas is 1220 wide) or as shares of a cell's side
    std::string font = "DejaVuSans-Bold";
    float cellCornerShare = 0.2f;   // corner radius / cell side
    float cellLetterShare = 0.6f;   // letter size / cell side
    float selectionFrameShare = 0.08f; // the selection frame's width / cell side
    float lockShareOfCell = 0.42f;  // padlock size / cell side
    float lockMarkerThickness = 0.09f; // side marker thickness / cell side
    float cellMinSize = 60.0f;      // the smallest a cell shrinks to before the grid scrolls
    // Clue letters: their largest and smallest size; column clues stack them a step apart
    // (in ems) with a padding at each end, row clues set them a gap apart (in ems) with a
    // padding at each end, and wrap onto lines a line step apart (in ems).
    float clueFontSize = 50.0f;
    float clueFontMinSize = 34.0f;
    float clueColumnStep = 1.2f;
    float clueColumnPadding = 26.0f;
    float clueLetterGap = 0.22f;
    float clueLineStep = 0.95f;
    float clueRowPadding = 16.0f;
    float clueRowMinWidth = 170.0f;
    float clueCornerRadius = 18.0f;
    float clueGap = 6.0f;           // between a clue and its line
    float keyCornerRadius = 18.0f;
    float keyFontSize = 62.0f;

    // --- the screen around the board
    float boardTop = 140.0f;       // from the top of the safe area to the board (a board shown alone)
    float boardSideMargin = 24.0f; // kept free round the board
    float navigationBarHeight = 170.0f;
    float playerPanelHeight = 190.0f;  // the player panel's row, the hint button at its end
    float screenColumnWidth = 1220.0f; // a phone's column, centred on a wider screen
    float sideBySideGain = 1.15f;      // how much larger a wide screen's board must be beside the keyboard than above it

    // --- the focus ring: its line, and how far it stands off the button's edge
    float focusRingWidth = 8.0f;
    float focusRingGap = 8.0f;

    Engine::KeyFocus::RingStyle focusRingStyle() const { return {focusRing, focusRingWidth, focusRingGap}; }
};

// The board's proportions for BoardLayout, with the grid's own spacing and the room kept
// under its last row.
BoardLayout::Proportions BoardProportions(const BoardTheme& theme, float cellMax, float cellSpacing, float rowSpacing,
                                          float bottomPadding);

// Fields the file leaves out, or gives in an unreadable form, keep their defaults (one warning each).
void from_json(const nlohmann::json& json, BoardTheme& theme);
