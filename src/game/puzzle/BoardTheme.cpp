/*
 * Fills the look's colours, sizes and font from JSON and answers look-ups of them by name. Two
 * tables pair a JSON key with a pointer to the field it fills, and both the loaders and the
 * look-up walk them. from_json loads the light theme's colours first and then lays the sizes over
 * the defaults, while UseColorsOf can later swap the colours alone. Unreadable input costs a
 * logged warning and leaves the earlier value in place. BoardProportions passes the sizes on to
 * BoardLayout::Fit.
 */
#include "game/puzzle/BoardTheme.h"

#include "engine/JsonReader.h"
#include "engine/Logger.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

using Engine::Color;

// One list of the record's fields drives both the reader and the look-up by name.
const struct {
    const char* key;
    // A pointer to member rather than an address, so the same row serves to write the field in
    // ReadColors and to read it in Value, on whichever BoardTheme is at hand. A colour without a
    // row here is neither loaded nor found by name.
    Color BoardTheme::*field;
} kColors[] = {
    {"paper", &BoardTheme::paper},
    {"ink", &BoardTheme::ink},
    {"mutedInk", &BoardTheme::mutedInk},
    {"accent", &BoardTheme::accent},
    {"accentInk", &BoardTheme::accentInk},
    {"shade", &BoardTheme::shade},
    {"onAccent", &BoardTheme::onAccent},
    {"onShade", &BoardTheme::onShade},
    {"cellOpen", &BoardTheme::cellOpen},
    {"cellHighlighted", &BoardTheme::cellHighlighted},
    {"cellSolved", &BoardTheme::cellSolved},
    {"cellGap", &BoardTheme::cellGap},
    {"cellSelection", &BoardTheme::cellSelection},
    {"cellSelectionInner", &BoardTheme::cellSelectionInner},
    {"letterRight", &BoardTheme::letterRight},
    {"letterWrong", &BoardTheme::letterWrong},
    {"lockShade", &BoardTheme::lockShade},
    {"padlock", &BoardTheme::padlock},
    {"padlockOpen", &BoardTheme::padlockOpen},
    {"lockMarker", &BoardTheme::lockMarker},
    {"clueBackground", &BoardTheme::clueBackground},
    {"clueHighlighted", &BoardTheme::clueHighlighted},
    {"clueNeeded", &BoardTheme::clueNeeded},
    {"clueFinished", &BoardTheme::clueFinished},
    {"clueFinishedHighlighted", &BoardTheme::clueFinishedHighlighted},
    {"clueHiddenMarker", &BoardTheme::clueHiddenMarker},
    {"keyBackground", &BoardTheme::keyBackground},
    {"keyDisabledBackground", &BoardTheme::keyDisabledBackground},
    {"keyLabel", &BoardTheme::keyLabel},
    {"keyLabelHighlighted", &BoardTheme::keyLabelHighlighted},
    {"keyLabelDisabled", &BoardTheme::keyLabelDisabled},
    {"keyPressed", &BoardTheme::keyPressed},
    {"keyShadow", &BoardTheme::keyShadow},
    {"heart", &BoardTheme::heart},
    {"teal", &BoardTheme::teal},
    {"blue", &BoardTheme::blue},
    {"pink", &BoardTheme::pink},
    {"green", &BoardTheme::green},
    {"card", &BoardTheme::card},
    {"focusRing", &BoardTheme::focusRing},
};

// The same scheme for the float fields. The font is a string and does not fit the table, so Value
// and from_json each handle it on their own.
const struct {
    const char* key;
    float BoardTheme::*field;
} kSizes[] = {
    {"cellCornerShare", &BoardTheme::cellCornerShare},
    {"cellLetterShare", &BoardTheme::cellLetterShare},
    {"selectionFrameShare", &BoardTheme::selectionFrameShare},
    {"lockShareOfCell", &BoardTheme::lockShareOfCell},
    {"lockMarkerThickness", &BoardTheme::lockMarkerThickness},
    {"cellMinSize", &BoardTheme::cellMinSize},
    {"clueFontSize", &BoardTheme::clueFontSize},
    {"clueFontMinSize", &BoardTheme::clueFontMinSize},
    {"clueColumnStep", &BoardTheme::clueColumnStep},
    {"clueColumnPadding", &BoardTheme::clueColumnPadding},
    {"clueLetterGap", &BoardTheme::clueLetterGap},
    {"clueLineStep", &BoardTheme::clueLineStep},
    {"clueRowPadding", &BoardTheme::clueRowPadding},
    {"clueRowMinWidth", &BoardTheme::clueRowMinWidth},
    {"clueCornerRadius", &BoardTheme::clueCornerRadius},
    {"clueGap", &BoardTheme::clueGap},
    {"keyCornerRadius", &BoardTheme::keyCornerRadius},
    {"keyFontSize", &BoardTheme::keyFontSize},
    {"boardTop", &BoardTheme::boardTop},
    {"boardSideMargin", &BoardTheme::boardSideMargin},
    {"navigationBarHeight", &BoardTheme::navigationBarHeight},
    {"playerPanelHeight", &BoardTheme::playerPanelHeight},
    {"screenColumnWidth", &BoardTheme::screenColumnWidth},
    {"sideBySideGain", &BoardTheme::sideBySideGain},
    {"focusRingWidth", &BoardTheme::focusRingWidth},
    {"focusRingGap", &BoardTheme::focusRingGap},
    {"textScaleLarge", &BoardTheme::textScaleLarge},
    {"textScaleLarger", &BoardTheme::textScaleLarger},
};

constexpr float kHintDimOpacity = 0.6f;    // the hint overlay's dimming of the board
constexpr float kHintMaskOpacity = 0.7f;   // its darker band over the keyboard, under light text
constexpr float kHintTargetOpacity = 0.55f; // its targets over the open cells
constexpr float kPopupDimOpacity = 0.55f;  // a popup's dimming of the screen under it

} // namespace

// Tries the stored colours, then the sizes, then the font, then the mixed values. The mixed ones
// are computed at each call, so a look-up after UseColorsOf already gives the new theme's mix.
std::optional<Engine::ThemeValue> BoardTheme::Value(std::string_view name) const
{
    for (const auto& entry : kColors)
        if (name == entry.key)
            return this->*entry.field;
    for (const auto& entry : kSizes)
        if (name == entry.key)
            return this->*entry.field;
    if (name == "font")
        return font;
    // Mixed from the colours above, so they follow them.
    if (name == "lockHole")
        return Color::Lerp(cellOpen, lockShade.WithAlpha(1.0f), lockShade.a);
    // The strength comes from the constant: WithAlpha replaces whatever opacity the theme file
    // gave shade.
    if (name == "hintDim")
        return shade.WithAlpha(kHintDimOpacity);
    // Blended into one colour instead of made translucent: seven tenths of the way from the clue
    // background to shade.
    if (name == "hintMaskBottom")
        return Color::Lerp(clueBackground, shade, kHintMaskOpacity);
    if (name == "hintTarget")
        return accent.WithAlpha(kHintTargetOpacity);
    // The inner corner is the outer radius less the frame's width: with the defaults 0.2 - 0.08 =
    // 0.12 of the cell's side. A frame wider than the radius would give a negative value, so it
    // stops at 0, a square corner.
    if (name == "cellInnerCornerShare")
        return std::max(cellCornerShare - selectionFrameShare, 0.0f);
    if (name == "keyShadowFaded")
        return keyShadow.WithAlpha(0.5f);
    if (name == "popupDim")
        return shade.WithAlpha(kPopupDimOpacity);
    if (name == "clear")
        return Color::Clear();
    if (name == "inkSoft")
        return ink.WithAlpha(0.08f);
    // Keeps the ink's own red, green and blue at zero opacity, so a blend between it and inkSoft
    // changes the opacity alone.
    if (name == "inkClear")
        return ink.WithAlpha(0.0f);
    if (name == "cardClear")
        return card.WithAlpha(0.0f);
    if (name == "paperVeil")
        return paper.WithAlpha(0.6f);
    if (name == "dangerSoft")
        return Color::Lerp(card, heart, 0.3f);
    // An unknown name stays distinct from a size of 0 or a fully transparent colour, which are
    // both valid answers.
    return std::nullopt;
}

BoardLayout::Proportions BoardProportions(const BoardTheme& theme, float cellMax, float cellSpacing, float rowSpacing,
                                          float bottomPadding)
{
    BoardLayout::Proportions p;
    p.cellMax = cellMax;
    // The floor may not exceed the ceiling: with a cellMax of 50 and a cellMinSize of 60 the floor
    // becomes 50. Otherwise Fit, which caps cells at cellMax, could never rank a layout as
    // reaching the floor.
    p.cellMin = std::min(theme.cellMinSize, cellMax);
    p.cellSpacing = cellSpacing;
    p.rowSpacing = rowSpacing;
    p.clueFontMax = theme.clueFontSize;
    // Fit steps the font down from the largest to the smallest, so a smallest above the largest
    // would leave that loop with nothing to try.
    p.clueFontMin = std::min(theme.clueFontMinSize, theme.clueFontSize);
    p.clueFontShareOfCell = theme.cellLetterShare;
    p.columnLetterStep = theme.clueColumnStep;
    // The theme keeps the padding of one end while Fit adds this value once, so both ends are
    // summed here: 2 * 26 = 52. The row clue's padding below is passed as it is, because Fit
    // doubles it itself.
    p.columnCluePadding = 2.0f * theme.clueColumnPadding;
    p.rowLetterGap = theme.clueLetterGap;
    p.rowLineStep = theme.clueLineStep;
    p.rowCluePadding = theme.clueRowPadding;
    p.rowClueMinWidth = theme.clueRowMinWidth;
    p.bottomPadding = bottomPadding;
    return p;
}

std::string BoardTheme::ThemePath(std::string_view name) { return "Settings/Themes/" + std::string(name) + ".json"; }

// The views point at the table's string literals, so they stay valid for as long as the program
// runs.
std::vector<std::string_view> BoardTheme::ColorNames()
{
    std::vector<std::string_view> names;
    for (const auto& entry : kColors)
        names.emplace_back(entry.key);
    return names;
}

// Nothing is touched until the document is known to be an object. True means the file was read,
// not that it gave all the colours: those it lacks stay from the theme shown before, so the result
// can depend on which theme came first.
bool BoardTheme::UseColorsOf(std::string_view name)
{
    const std::string path = ThemePath(name);
    const auto text = Engine::Resources::LoadText(path);
    // Stands for the case where no text was loaded, since the reader, which reports its own errors
    // here, is not called then.
    std::string error = "no such file";
    const auto document = text ? Engine::JsonReader::Read(*text, error) : std::nullopt;
    if (!document || !document->is_object()) {
        Engine::Logger::Warning("BoardTheme: the theme '" + path + "' is unreadable (" + (document ? "not a record" : error) +
                                "); the colours stay " + (_colorsOf.empty() ? "unset" : _colorsOf + "'s"));
        return false;
    }
    ReadColors(*document, path);
    // Set only after a successful read, so the warning above can name the theme whose colours
    // remain.
    _colorsOf = name;
    return true;
}

// Walks the table and not the file, so members the table does not know are ignored without a
// warning.
void BoardTheme::ReadColors(const nlohmann::json& json, std::string_view source)
{
    for (const auto& entry : kColors) {
        const auto found = json.find(entry.key);
        // The type is tested before get, which throws on a value that is not a string. A wrong
        // type and unreadable hex text both end as nullopt and share one warning.
        const auto color = found != json.end() && found->is_string() ? Color::FromHex(found->get<std::string>()) : std::nullopt;
        if (color)
            this->*entry.field = *color;
        else
            Engine::Logger::Warning(std::string(source) + ": '" + entry.key + "' is " +
                                    (found == json.end() ? "missing" : "not a #rrggbb[aa] colour") + "; keeping " +
                                    (this->*entry.field).ToHex());
    }
}

void from_json(const nlohmann::json& json, BoardTheme& theme)
{
    // Comes before the record check so that the colours are loaded even when the settings turn out
    // not to be a record.
    theme.UseColorsOf(BoardTheme::kLightTheme);
    if (!json.is_object()) {
        Engine::Logger::Warning("BoardTheme is not a record; the default look is used");
        return;
    }
    for (const auto& entry : kSizes) {
        const auto found = json.find(entry.key);
        // An absent size keeps its value silently; only one that is present but unusable is warned
        // about.
        if (found == json.end())
            continue;
        // The number test must come first because get<double> throws on other types. Zero is
        // accepted, a negative size is not.
        if (found->is_number() && std::isfinite(found->get<double>()) && found->get<double>() >= 0.0)
            theme.*entry.field = found->get<float>();
        else
            Engine::Logger::Warning(std::string("BoardTheme: '") + entry.key + "' is not a size; keeping " +
                                    std::to_string(theme.*entry.field));
    }
    // Any string is taken; whether such a font exists is not checked here.
    if (const auto found = json.find("font"); found != json.end()) {
        if (found->is_string())
            theme.font = found->get<std::string>();
        else
            Engine::Logger::Warning("BoardTheme: 'font' is not a font name; keeping " + theme.font);
    }
}
