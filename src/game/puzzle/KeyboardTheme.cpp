/*
 * Reads the keyboard's proportions from JSON and answers look-ups of them by name. Both directions
 * walk kSizes, so a field added there can be read and found at once. Sizes that follow from
 * others, such as the total height, are computed in Value at each call and are not read from the
 * record.
 */
#include "game/puzzle/KeyboardTheme.h"

#include "engine/Logger.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

// One list of the record's fields drives both the reader and the look-up by name.
const struct {
    const char* key;
    float KeyboardTheme::*field;
} kSizes[] = {
    {"keyHeight", &KeyboardTheme::keyHeight},
    {"keySpacing", &KeyboardTheme::keySpacing},
    {"rowSpacing", &KeyboardTheme::rowSpacing},
    {"topPadding", &KeyboardTheme::topPadding},
    {"bottomPadding", &KeyboardTheme::bottomPadding},
    {"sidePadding", &KeyboardTheme::sidePadding},
    {"arrowWidth", &KeyboardTheme::arrowWidth},
    {"arrowFontSize", &KeyboardTheme::arrowFontSize},
    {"keyShadowOffset", &KeyboardTheme::keyShadowOffset},
    {"previewHeightFactor", &KeyboardTheme::previewHeightFactor},
    {"previewOverhang", &KeyboardTheme::previewOverhang},
    {"previewFontSize", &KeyboardTheme::previewFontSize},
};

constexpr int kLines = 3;

} // namespace

std::optional<Engine::ThemeValue> KeyboardTheme::Value(std::string_view name) const
{
    for (const auto& size : kSizes)
        if (name == size.key)
            return this->*size.field;
    const float rowStep = keyHeight + rowSpacing;
    // With the defaults this is 28 + 3 * 140 + 2 * 24 + 44 = 540.
    if (name == "height")
        return topPadding + kLines * keyHeight + (kLines - 1) * rowSpacing + bottomPadding;
    // Names count lines from 1, offsets from 0: the defaults give line1Y = -28, line2Y = -192 and
    // line3Y = -356.
    for (int line = 0; line < kLines; ++line)
        if (name == "line" + std::to_string(line + 1) + "Y")
            return -(topPadding + static_cast<float>(line) * rowStep);
    if (name == "previewHeight")
        return keyHeight * previewHeightFactor;
    return std::nullopt;
}

void from_json(const nlohmann::json& json, KeyboardTheme& theme)
{
    if (!json.is_object()) {
        Engine::Logger::Warning("KeyboardTheme is not a record; the default proportions are used");
        return;
    }
    for (const auto& size : kSizes) {
        const auto found = json.find(size.key);
        if (found == json.end())
            continue;
        // Zero passes; a negative number is turned down like a non-number, and the field keeps
        // what it held before.
        if (found->is_number() && found->get<float>() >= 0.0f)
            theme.*size.field = found->get<float>();
        else
            Engine::Logger::Warning(std::string("KeyboardTheme.") + size.key + " is not a size; keeping " +
                                    std::to_string(theme.*size.field));
    }
}
