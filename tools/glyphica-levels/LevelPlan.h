#pragma once

#include <cstdint>
#include <string>

// What one level after the first release is made to: the difficulty figure it reaches
// (LevelChecker's), its locks and hidden letters. Every figure follows from the pool
// and the place alone, so adding quotations at the end of a list changes no level
// before them.
struct LevelPlan {
    // The main path after the first release's levels, from level 206 on.
    static LevelPlan MainPath(int number);
    // The daily pool in day order; day 0 is a Monday, the easiest day of the week.
    static LevelPlan Daily(int day);
    // The event pool in chapters of kChapterSize, easier to harder within a chapter.
    static LevelPlan Event(int chapter, int place);

    static constexpr int kFirstReleaseLevels = 205;
    static constexpr int kChapterSize = 5;

    std::string name;         // the level's name in its index, "level_206" or "Daily/daily_001"
    int target = 0;           // the difficulty figure to reach
    int preferredWidth = 10;  // the grid width to lean towards when several fit
    double lockShare = 0;     // locks per cell that starts empty
    int sidesLevel = 0;       // the main-path level whose chances of two- and three-sided locks apply
    int secrets = 0;          // hidden letters
    std::int64_t seed = 0;    // of every random choice in the level, and of its clue order
};
