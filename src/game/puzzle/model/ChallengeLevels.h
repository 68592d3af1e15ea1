#pragma once

#include "game/core/Singleton.h"
#include "game/puzzle/model/GlyphicaLevel.h"
#include "game/puzzle/model/LevelsLoader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The levels of the daily challenge and the weekly event: which pool level a local date
// plays, and which chapter a week has, the same for every player (ChallengeCalendar
// counts both from one first date).
class ChallengeLevels : public Singleton<ChallengeLevels> {
public:
    static constexpr const char* kDailyFolder = "Daily";
    static constexpr const char* kEventsFolder = "Events";

    struct Chapter {
        std::int32_t index = 0;
        std::string theme;
        std::vector<std::string> levels;
    };

    // Reads both pools' indexes, on the first call only.
    void Initialize();

    // Empty when the daily pool is.
    std::string DailyLevelName(std::int32_t day) const;
    // None when the event pool has no chapters.
    std::optional<Chapter> EventChapter(std::int32_t weekStart) const;
    // A level of either pool by its name ("Daily/daily_005").
    std::optional<GlyphicaLevel> Level(const std::string& name) const;

private:
    bool _initialized = false;
    LevelsLoader _daily;
    LevelsLoader _events;
    std::vector<Chapter> _chapters;
};
