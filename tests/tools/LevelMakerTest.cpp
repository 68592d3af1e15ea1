// Levels after the first release: each reaches its plan's difficulty figure, passes the
// level check (the lockers lesson included) and repeats exactly for the same quotation.
#include "LevelChecker.h"
#include "LevelMaker.h"
#include "LevelPlan.h"

#include <gtest/gtest.h>

namespace {

const Quote kLong{"Some are born great, some achieve greatness, and some have greatness thrust upon them.",
                  "William Shakespeare", "", "", 7};
const Quote kShort{"Brevity is wit.", "William Shakespeare", "", "", 9};

TEST(LevelMaker, APlannedLevelReachesItsFigureAndPassesTheCheck)
{
    for (const LevelPlan& plan : {LevelPlan::MainPath(206), LevelPlan::MainPath(640), LevelPlan::Daily(0),
                                  LevelPlan::Daily(6), LevelPlan::Event(2, 0), LevelPlan::Event(2, 4)}) {
        GlyphicaLevel level;
        std::string error;
        ASSERT_TRUE(LevelMaker::MakePlanned(kLong, plan, level, error)) << plan.name << ": " << error;
        const LevelReport report = LevelChecker::Check(level, false);
        EXPECT_TRUE(report.problems.empty()) << plan.name << ": " << report.problems.front();
        EXPECT_GE(report.difficulty, plan.target) << plan.name;
        EXPECT_LE(report.difficulty, plan.target + 12) << plan.name << ": far past its figure";
        EXPECT_EQ(report.secrets, plan.secrets) << plan.name;
        EXPECT_EQ(report.lockedCells > 0, plan.lockShare > 0) << plan.name;
        EXPECT_EQ(level.name, plan.name);
        EXPECT_LE(level.rowsCount(), LevelMaker::kMaxRows);
    }
}

TEST(LevelMaker, TheSameQuotationAndPlanGiveTheSameLevel)
{
    GlyphicaLevel first;
    GlyphicaLevel second;
    GlyphicaLevel elsewhere;
    std::string error;
    ASSERT_TRUE(LevelMaker::MakePlanned(kLong, LevelPlan::MainPath(300), first, error)) << error;
    ASSERT_TRUE(LevelMaker::MakePlanned(kLong, LevelPlan::MainPath(300), second, error)) << error;
    ASSERT_TRUE(LevelMaker::MakePlanned(kLong, LevelPlan::MainPath(301), elsewhere, error)) << error;
    EXPECT_EQ(first, second);
    EXPECT_NE(first.puzzle, elsewhere.puzzle) << "each place draws its own choices";
}

TEST(LevelMaker, AQuotationTooShortForItsPlaceIsRefusedWithItsLine)
{
    GlyphicaLevel level;
    std::string error;
    EXPECT_FALSE(LevelMaker::MakePlanned(kShort, LevelPlan::MainPath(900), level, error));
    EXPECT_NE(error.find("line 9: too short for level_900"), std::string::npos) << error;
}

TEST(LevelPlan, TheMainPathRisesGentlyWhileTheDailyOnesFollowTheWeek)
{
    for (int number = 207; number <= 1000; ++number)
        ASSERT_LE(LevelPlan::MainPath(number).target - LevelPlan::MainPath(number - 1).target, 1) << number;
    EXPECT_GT(LevelPlan::MainPath(1000).target, LevelPlan::MainPath(206).target);
    // The rest of the climb: a share of locks that never falls, more hidden letters late than early.
    for (int number = 207; number <= 1000; ++number)
        ASSERT_GE(LevelPlan::MainPath(number).lockShare, LevelPlan::MainPath(number - 1).lockShare) << number;
    const auto secretsFrom = [](int first) {
        int secrets = 0;
        for (int number = first; number < first + 100; ++number)
            secrets += LevelPlan::MainPath(number).secrets;
        return secrets;
    };
    EXPECT_GT(secretsFrom(900), secretsFrom(206));
    for (int day = 1; day < 14; ++day) {
        const bool monday = day % 7 == 0;
        EXPECT_EQ(LevelPlan::Daily(day).target < LevelPlan::Daily(day - 1).target, monday) << day;
    }
}

} // namespace
