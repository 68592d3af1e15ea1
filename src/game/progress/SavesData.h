#pragma once

#include "game/progress/ChallengeSaves.h"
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
    ChallengeSaves challengeSaves;

    // What a brand-new save starts with: muted sounds, the authored starting hints, full
    // lives and the starting IQ; everything else 0, false or empty. Reads GameConstants.
    static SavesData BrandNew();

    std::string ToJson() const;

    // Members added after saves were first written ("settingsSaves.reduceMotion", "challengeSaves").
    static std::vector<std::string> MembersAddedLater();

    // Tolerant reading: unknown members are ignored. A member that is missing (or null) or
    // not of its kind takes its brand-new value (a member added later, missing from an older
    // save, takes it unreported), a number outside its valid range the nearer
    // end of the range, and a list entry that is not of its kind is left out; a text that is
    // not a JSON object gives the whole brand-new record. Each of these is described in
    // `problems`, one entry each, starting with the member's path ("gameSaves.livesCount").
    static SavesData FromJson(std::string_view text, std::vector<std::string>& problems);

    bool operator==(const SavesData&) const = default;
};
