#include "game/puzzle/BoardTheme.h"

#include "engine/Logger.h"

#include <nlohmann/json.hpp>

#include <cmath>

void from_json(const nlohmann::json& json, BoardTheme& theme)
{
    if (!json.is_object()) {
        Engine::Logger::Warning("BoardTheme is not a record; the default look is used");
        return;
    }
    const struct {
        const char* key;
        Engine::Color* field;
    } colors[] = {
        {"paper", &theme.paper},
        {"ink", &theme.ink},
        {"mutedInk", &theme.mutedInk},
        {"accent", &theme.accent},
        {"accentInk", &theme.accentInk},
        {"cellOpen", &theme.cellOpen},
        {"cellHighlighted", &theme.cellHighlighted},
        {"cellSolved", &theme.cellSolved},
        {"cellGap", &theme.cellGap},
        {"cellSelection", &theme.cellSelection},
        {"cellSelectionInner", &theme.cellSelectionInner},
        {"letterRight", &theme.letterRight},
        {"letterWrong", &theme.letterWrong},
        {"lockShade", &theme.lockShade},
        {"padlock", &theme.padlock},
        {"padlockOpen", &theme.padlockOpen},
        {"lockMarker", &theme.lockMarker},
        {"clueBackground", &theme.clueBackground},
        {"clueHighlighted", &theme.clueHighlighted},
        {"clueNeeded", &theme.clueNeeded},
        {"clueFinished", &theme.clueFinished},
        {"clueFinishedHighlighted", &theme.clueFinishedHighlighted},
        {"clueHiddenMarker", &theme.clueHiddenMarker},
        {"keyBackground", &theme.keyBackground},
        {"keyDisabledBackground", &theme.keyDisabledBackground},
        {"keyLabel", &theme.keyLabel},
        {"keyLabelHighlighted", &theme.keyLabelHighlighted},
        {"keyLabelDisabled", &theme.keyLabelDisabled},
        {"keyPressed", &theme.keyPressed},
        {"keyShadow", &theme.keyShadow},
    };
    for (const auto& entry : colors) {
        const auto found = json.find(entry.key);
        if (found == json.end())
            continue;
        const auto color = found->is_string() ? Engine::Color::FromHex(found->get<std::string>()) : std::nullopt;
        if (color)
            *entry.field = *color;
        else
            Engine::Logger::Warning(std::string("BoardTheme: '") + entry.key + "' is not a #rrggbb[aa] colour; keeping " +
                                    entry.field->ToHex());
    }
    const struct {
        const char* key;
        float* field;
    } sizes[] = {
        {"cellCornerShare", &theme.cellCornerShare},
        {"cellLetterShare", &theme.cellLetterShare},
        {"selectionFrameShare", &theme.selectionFrameShare},
        {"lockShareOfCell", &theme.lockShareOfCell},
        {"lockMarkerThickness", &theme.lockMarkerThickness},
        {"clueFontSize", &theme.clueFontSize},
        {"clueCornerRadius", &theme.clueCornerRadius},
        {"clueGap", &theme.clueGap},
        {"keyCornerRadius", &theme.keyCornerRadius},
        {"keyFontSize", &theme.keyFontSize},
        {"boardTop", &theme.boardTop},
        {"boardSideMargin", &theme.boardSideMargin},
    };
    for (const auto& entry : sizes) {
        const auto found = json.find(entry.key);
        if (found == json.end())
            continue;
        if (found->is_number() && std::isfinite(found->get<double>()) && found->get<double>() >= 0.0)
            *entry.field = found->get<float>();
        else
            Engine::Logger::Warning(std::string("BoardTheme: '") + entry.key + "' is not a size; keeping " +
                                    std::to_string(*entry.field));
    }
    if (const auto found = json.find("font"); found != json.end()) {
        if (found->is_string())
            theme.font = found->get<std::string>();
        else
            Engine::Logger::Warning("BoardTheme: 'font' is not a font name; keeping " + theme.font);
    }
}
