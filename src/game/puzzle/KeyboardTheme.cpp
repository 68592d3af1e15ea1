#include "game/puzzle/KeyboardTheme.h"

#include "engine/Logger.h"

#include <nlohmann/json.hpp>

#include <string>

void from_json(const nlohmann::json& json, KeyboardTheme& theme)
{
    if (!json.is_object()) {
        Engine::Logger::Warning("KeyboardTheme is not a record; the default proportions are used");
        return;
    }
    const struct {
        const char* key;
        float* field;
    } sizes[] = {
        {"keyHeight", &theme.keyHeight},
        {"keySpacing", &theme.keySpacing},
        {"rowSpacing", &theme.rowSpacing},
        {"topPadding", &theme.topPadding},
        {"bottomPadding", &theme.bottomPadding},
        {"sidePadding", &theme.sidePadding},
        {"arrowWidth", &theme.arrowWidth},
        {"arrowFontSize", &theme.arrowFontSize},
        {"keyShadowOffset", &theme.keyShadowOffset},
        {"previewHeightFactor", &theme.previewHeightFactor},
        {"previewOverhang", &theme.previewOverhang},
        {"previewFontSize", &theme.previewFontSize},
    };
    for (const auto& size : sizes) {
        const auto found = json.find(size.key);
        if (found == json.end())
            continue;
        if (found->is_number() && found->get<float>() >= 0.0f)
            *size.field = found->get<float>();
        else
            Engine::Logger::Warning(std::string("KeyboardTheme.") + size.key + " is not a size; keeping " +
                                    std::to_string(*size.field));
    }
}
