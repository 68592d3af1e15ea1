#pragma once

#include "game/progress/GameSaves.h"
#include "game/progress/GameplaySaves.h"
#include "game/progress/SettingsSaves.h"
#include "game/progress/StatisticsSaves.h"

#include <string>
#include <string_view>
#include <vector>

// All of the player's progress. Its stored form is one compact JSON object whose members
// are the field names in declaration order.
class SavesData {
public:
    SettingsSaves settingsSaves;
    GameSaves gameSaves;
    GameplaySaves gameplaySaves;
    StatisticsSaves statisticsSaves;

    std::string ToJson() const;

    // Tolerant reading: unknown members are ignored and missing ones keep their defaults.
    // What had to be dropped (the whole text when it is not a JSON object, or a member of
    // the wrong type or out of range) is described in `problems`, one entry each.
    static SavesData FromJson(std::string_view text, std::vector<std::string>& problems);

    bool operator==(const SavesData&) const = default;
};
