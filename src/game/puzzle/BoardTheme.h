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
#include <vector>

// The look of the game, the board and the keyboard: warm paper, dark ink, one accent for
// what the player is working on. Every colour and size of every view comes from here,
// so the look changes in one place: the sizes from assets/Settings/BoardTheme.json, the
// colours from one theme file, assets/Settings/Themes/<name>.json (Light until another
// is used). Templates name them as "@BoardTheme.<field>".
class BoardTheme : public ScriptableSingleton<BoardTheme> {
public:
    using Color = Engine::Color;

    static constexpr const char* kLightTheme = "Light";
    static constexpr const char* kDarkTheme = "Dark";
    // Where theme `name`'s colours are packaged.
    static std::string ThemePath(std::string_view name);

    // The colours become theme `name`'s; a colour its file leaves out or gives in an
    // unreadable form keeps the one shown so far (one warning each). False, changing
    // nothing, when there is no such file or it is not a record.
    bool UseColorsOf(std::string_view name);
    // The theme whose colours are shown.
    const std::string& colorsOf() const { return _colorsOf; }
    // Every colour's name, in the order of the theme files.
    static std::vector<std::string_view> ColorNames();

    // A field by name, or one of the colours mixed from them ("lockHole", "hintDim",
    // "hintMaskBottom", "hintTarget", "keyShadowFaded", "popupDim", "inkSoft", "inkClear",
    // "cardClear", "paperVeil", "dangerSoft"), "clear" (nothing drawn: an element that only
    // takes the pointer) and "cellInnerCornerShare" (the selection frame's inside); nullopt
    // for any other name.
    std::optional<Engine::ThemeValue> Value(std::string_view name) const;

    // --- surfaces and ink; shade darkens what lies under a dimming, in every theme. Text
    // reads at 4.5:1 against what it lies on, and the letters
    // meant to look faded (finished clue letters, disabled keys) at 3:1 (the layout check
    // measures every label on every screen).
    Color paper;
    Color ink;
    Color mutedInk;
    Color accent;
    Color accentInk;
    Color shade;
    Color onAccent; // text and pictograms on the accent
    Color onShade;  // text on a band of shade

    // --- cells: backgrounds by state, letters right and wrong
    Color cellOpen;
    Color cellHighlighted;
    Color cellSolved;
    Color cellGap; // a solved space between words
    Color cellSelection;
    Color cellSelectionInner;
    Color letterRight;
    Color letterWrong;

    // --- locks
    Color lockShade;
    Color padlock;
    Color padlockOpen;
    Color lockMarker;

    // --- clues: background normal and highlighted, letters needed / finished / finished in a highlighted clue
    Color clueBackground;
    Color clueHighlighted;
    Color clueNeeded;
    Color clueFinished;
    Color clueFinishedHighlighted;
    Color clueHiddenMarker;

    // --- keyboard keys: background enabled / disabled, labels normal / highlighted / disabled, pressed look
    Color keyBackground;
    Color keyDisabledBackground;
    Color keyLabel;
    Color keyLabelHighlighted;
    Color keyLabelDisabled;
    Color keyPressed;
    Color keyShadow;

    // --- the screens and popups around the board: hearts, a second accent for good news, confetti
    Color heart;
    Color teal;
    Color blue;
    Color pink;
    Color green;
    Color card;
    // The keyboard's focus ring round the button it is on.
    Color focusRing;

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

    // --- the player's text sizes: how much larger than written labels are drawn (Large, Larger)
    float textScaleLarge = 1.15f;
    float textScaleLarger = 1.3f;

    Engine::KeyFocus::RingStyle focusRingStyle() const { return {focusRing, focusRingWidth, focusRingGap}; }

private:
    friend void from_json(const nlohmann::json& json, BoardTheme& theme);
    // Reads the colours a theme file gives; `source` names it in warnings.
    void ReadColors(const nlohmann::json& json, std::string_view source);

    std::string _colorsOf;
};

// The board's proportions for BoardLayout, with the grid's own spacing and the room kept
// under its last row.
BoardLayout::Proportions BoardProportions(const BoardTheme& theme, float cellMax, float cellSpacing, float rowSpacing,
                                          float bottomPadding);

// Fields the file leaves out, or gives in an unreadable form, keep their defaults (one warning
// each); the colours are the light theme's.
void from_json(const nlohmann::json& json, BoardTheme& theme);
