/*
 * Maps popup and screen types to template names and reads those names from JSON. One table,
 * kFields, serves both uses: from_json walks it by key, while TemplateOf for popups indexes it by
 * enum value, so its order matters. A type without a template gives an empty string, not an error.
 */
#include "game/screens/ScreensData.h"

#include "engine/Logger.h"

#include <nlohmann/json.hpp>

// The popup rows must stay in front and in enum order: a row inserted or swapped among them makes
// TemplateOf return another popup's template. The rows after popupDailyChallenge are not reached
// by index.
const ScreensData::Field ScreensData::kFields[17] = {
    {"popupCheatMenu", &ScreensData::_popupCheatMenu},
    {"popupAlertMessage", &ScreensData::_popupAlertMessage},
    {"popupNoInternet", &ScreensData::_popupNoInternet},
    {"popupSettings", &ScreensData::_popupSettings},
    {"popupLevelInfo", &ScreensData::_popupLevelInfo},
    {"popupRevive", &ScreensData::_popupRevive},
    {"popupMoreLives", &ScreensData::_popupMoreLives},
    {"popupLevelCompleted", &ScreensData::_popupLevelCompleted},
    {"popupStatistics", &ScreensData::_popupStatistics},
    {"popupUserProfile", &ScreensData::_popupUserProfile},
    {"popupShop", &ScreensData::_popupShop},
    {"popupHowToPlay", &ScreensData::_popupHowToPlay},
    {"popupDailyChallenge", &ScreensData::_popupDailyChallenge},
    {"screenMain", &ScreensData::_screenMain},
    {"screenGame", &ScreensData::_screenGame},
    {"screenOverlay", &ScreensData::_screenOverlay},
    {"gotHintsPopup", &ScreensData::_gotHintsPopup},
};

const std::string& ScreensData::TemplateOf(GamePopup popup) const
{
    static const std::string none;
    const auto index = static_cast<std::size_t>(popup);
    // The cast turns a negative value into a huge index, so the one upper bound covers both ends.
    return index <= static_cast<std::size_t>(GamePopup::DailyChallenge) ? this->*kFields[index].member : none;
}

const std::string& ScreensData::TemplateOf(GameScreen screen) const
{
    static const std::string none;
    switch (screen) {
    case GameScreen::Main: return _screenMain;
    case GameScreen::Game: return _screenGame;
    case GameScreen::Undefined: break;
    }
    return none;
}

void from_json(const nlohmann::json& json, ScreensData& data)
{
    if (!json.is_object()) {
        Engine::Logger::Warning("ScreensData is not a record; the built-in catalogue is used");
        return;
    }
    for (const auto& field : ScreensData::kFields) {
        const auto found = json.find(field.key);
        if (found == json.end())
            continue;
        // A value of the wrong type costs only this entry; the loop goes on with the rest.
        if (found->is_string())
            data.*field.member = found->get<std::string>();
        else
            Engine::Logger::Warning(std::string("ScreensData: '") + field.key + "' is not a template name; keeping '" +
                                    data.*field.member + "'");
    }
}
