#include "LevelPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::int64_t kSeedBase = 1930;

std::int64_t SeedFor(int pool, int place)
{
    // Far apart for every pool and place, and a non-negative 31-bit value like the generator's.
    return (kSeedBase * 1000003 + pool * 7368787LL + place * 104729LL) % 2147483647LL;
}

std::string Numbered(const char* prefix, int number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%03d", prefix, number);
    return text;
}

} // namespace

LevelPlan LevelPlan::MainPath(int number)
{
    // From about where the first release's last levels stand, a gentle rise: 20 more by
    // level 1000. The rest of the climb comes from locks and hidden letters, not from ever
    // longer quotations: a figure much above 140 needs more text than a board likes.
    const int after = number - (kFirstReleaseLevels + 1);
    const double progress = std::min(1.0, after / 794.0);
    LevelPlan plan;
    plan.name = Numbered("level_", number);
    plan.target = 120 + static_cast<int>(std::lround(progress * 20.0));
    plan.preferredWidth = 10;
    plan.lockShare = 0.25 + 0.15 * progress;
    plan.sidesLevel = number;
    if (number % 4 == 3)
        plan.secrets = 1 + (number % 8 == 7 ? 1 : 0) + (number >= 600 && number % 16 == 15 ? 1 : 0);
    else if (number >= 500 && number % 12 == 1)
        plan.secrets = 1;
    if (number >= 700 && number % 6 == 5)
        ++plan.secrets;
    plan.seed = SeedFor(0, number);
    return plan;
}

LevelPlan LevelPlan::Daily(int day)
{
    // Middling, as the main path between its levels 110 and 190, rising over the week.
    const int weekday = day % 7;
    LevelPlan plan;
    plan.name = Numbered("Daily/daily_", day + 1);
    plan.target = 50 + 7 * weekday;
    plan.preferredWidth = 8;
    plan.lockShare = 0.15 + 0.02 * weekday;
    plan.sidesLevel = 100 + 20 * weekday;
    plan.secrets = weekday < 3 ? 0 : weekday < 6 ? 1 : 2;
    plan.seed = SeedFor(1, day);
    return plan;
}

LevelPlan LevelPlan::Event(int chapter, int place)
{
    const int index = chapter * kChapterSize + place;
    LevelPlan plan;
    plan.name = Numbered("Events/event_", index + 1);
    plan.target = 45 + 12 * place;
    plan.preferredWidth = 8;
    plan.lockShare = 0.15 + 0.025 * place;
    plan.sidesLevel = 100 + 20 * place;
    plan.secrets = place < 3 ? 0 : place - 2;
    plan.seed = SeedFor(2, index);
    return plan;
}
