/*
 * Keeps an achievement's ids and step count as JSON; id() gives the Android one.
 */
#pragma once

#include "game/device/GameServiceID.h"

#include <nlohmann/json.hpp>

#include <cstdint>

struct AchievementData {
    GameServiceID _id;
    std::int32_t stepsToComplete = 0;

    const std::string& id() const { return _id.android; }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AchievementData, _id, stepsToComplete)
};
