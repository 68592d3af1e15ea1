#pragma once

#include "game/core/ScriptableSingleton.h"
#include "game/device/PerPlatformSettings.h"

#include <nlohmann/json.hpp>

#include <string>

// The store page where the player rates the game.
class RateUsSettings : public ScriptableSingleton<RateUsSettings> {
public:
    const std::string& storeLink() const { return _storeLink.google; }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RateUsSettings, _storeLink)

private:
    PerPlatformSettings _storeLink;
};
