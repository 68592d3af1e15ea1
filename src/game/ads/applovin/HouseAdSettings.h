#pragma once

#include "game/core/ScriptableSingleton.h"
#include "platform/HouseAdNetworkSettings.h"

namespace Quorvane::Ads::Applovin {

// How the desktop's house-ad network, the stand-in for the mediation SDK,
// behaves and what it advertises (assets/Settings/HouseAdSettings.json).
class HouseAdSettings : public ScriptableSingleton<HouseAdSettings> {
public:
    ::Platform::HouseAdNetworkSettings network;

    friend void from_json(const nlohmann::json& json, HouseAdSettings& settings) { json.get_to(settings.network); }
};

} // namespace Quorvane::Ads::Applovin
