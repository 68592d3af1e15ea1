/*
 * Checks the player's lives, hints, IQ, daily progress and avatars against a fake clock and known
 * constants. Lives are worked out from a stored period start, and IQ from banked points plus the
 * whole points of today's levels, so most tests set the fields by hand, call one method and
 * compare the result. They also count event raises, because views rely on these to refresh. Day
 * changes go through the same roll-over whether a finished level or the repair pass notices them
 * first.
 */
#include "game/progress/GameSaves.h"

#include "ProgressTestBase.h"

namespace {

class GameSavesTest : public ProgressTestBase {
protected:
    // Read from the fake clock at each call, so it follows changes to clock.utc; timestamps are
    // stored in 32 bits.
    std::int32_t now() const { return static_cast<std::int32_t>(clock.utc.load()); }
};

// A starting state given as an age in seconds, and how many seconds the period start must move
// forward.
struct Regeneration {
    std::int32_t lives;
    std::int64_t startedAgo;
    std::int32_t livesAfter;
    std::int64_t periodStartMovedBy;
};

TEST_F(GameSavesTest, LivesRegenerateOnePerCooldownUpToTheCap)
{
    // The start moves by whole cooldowns and the rest is kept: 4000 s holds two of 1800 s, so it
    // moves 3600 and 400 s still count towards the next life. It moves at the cap as well, so time
    // spent full earns nothing later. A count above the cap, such as 6, is left alone, and exactly
    // 1800 s is enough for a life.
    for (const Regeneration r : {Regeneration{2, 4000, 4, 3600}, Regeneration{5, 4000, 5, 3600}, Regeneration{4, 4000, 5, 3600},
             Regeneration{0, 1799, 0, 0}, Regeneration{0, 1800, 1, 1800}, Regeneration{6, 9000, 6, 9000},
             // The device clock was set back: nothing is added.
             Regeneration{1, -5000, 1, 0},
             // Years away: the period start catches up to within one cooldown in one go.
             Regeneration{1, 10LL * 365 * 86400 + 7, 5, 10LL * 365 * 86400}}) {
        GameSaves saves;
        saves.livesCount = r.lives;
        saves.liveAddTimestamp = static_cast<std::int32_t>(now() - r.startedAgo);
        const std::int32_t start = saves.liveAddTimestamp;
        const auto raises = CountRaises(GameSaves::OnLivesCountChanged);
        saves.UpdateLivesCount();
        EXPECT_EQ(saves.livesCount, r.livesAfter) << r.lives << " lives, started " << r.startedAgo << " s ago";
        // Subtracted in 64 bits so the difference cannot overflow the 32-bit timestamps.
        EXPECT_EQ(saves.liveAddTimestamp - std::int64_t(start), r.periodStartMovedBy) << r.lives << " lives, started " << r.startedAgo;
        // Regeneration changes the count without raising the event, unlike IncrementLives.
        EXPECT_EQ(*raises, 0);
    }
}

TEST_F(GameSavesTest, TimeToNextLiveFollowsThePeriodStart)
{
    GameSaves saves;
    saves.livesCount = 2;
    saves.liveAddTimestamp = now() - 4000;
    saves.UpdateLivesCount();
    // After two lives the period start is 400 s old, and 1800 - 400 leaves 1400.
    EXPECT_EQ(saves.timeToNextLive(), 1400);
    clock.utc += 1400;
    EXPECT_EQ(saves.timeToNextLive(), 0);
}

TEST_F(GameSavesTest, NeverStartedRegenerationFillsLives)
{
    GameSaves saves;
    // A new record has 0 lives and a timestamp of 0, which means no period was started: lives go
    // straight to the cap and the period begins now.
    saves.UpdateLivesCount();
    EXPECT_EQ(saves.livesCount, kLivesMax);
    EXPECT_EQ(saves.liveAddTimestamp, now());
    EXPECT_EQ(saves.timeToNextLive(), kCooldown);
}

TEST_F(GameSavesTest, AnUnusableCooldownNeverHangsRegeneration)
{
    // A cooldown of 0 can neither be divided by nor stepped through, so the update has to leave
    // the lives as they are.
    SetConstants({{"_liveAddCooldown", 0}});
    GameSaves saves;
    saves.livesCount = 1;
    saves.liveAddTimestamp = now() - 100000;
    saves.UpdateLivesCount();
    EXPECT_EQ(saves.livesCount, 1);
}

TEST_F(GameSavesTest, IncrementLivesRestartsThePeriodOnlyWhenLeavingTheCap)
{
    struct Case {
        std::int32_t lives, value;
        bool accepted;
        std::int32_t livesAfter;
        bool periodRestarted;
    };
    // The period restarts when the count drops from the cap or above to below it: 5 to 4 and 6 to
    // 4 do, 6 to 5 and 4 to 3 do not. Spending more than there is gets refused whole, so 1 - 2
    // leaves 1, while a gain may pass the cap.
    for (const Case c : {Case{5, -1, true, 4, true}, Case{4, -1, true, 3, false}, Case{5, 1, true, 6, false}, Case{6, -1, true, 5, false},
             Case{6, -2, true, 4, true}, Case{0, -1, false, 0, false}, Case{1, -2, false, 1, false}}) {
        GameSaves saves;
        saves.livesCount = c.lives;
        saves.liveAddTimestamp = now() - 1000;
        const auto raises = CountRaises(GameSaves::OnLivesCountChanged);
        EXPECT_EQ(saves.IncrementLives(c.value), c.accepted) << c.lives << " + " << c.value;
        EXPECT_EQ(saves.livesCount, c.livesAfter) << c.lives << " + " << c.value;
        EXPECT_EQ(saves.liveAddTimestamp, c.periodRestarted ? now() : now() - 1000) << c.lives << " + " << c.value;
        EXPECT_EQ(*raises, c.accepted ? 1 : 0);
    }
}

TEST_F(GameSavesTest, HintsNeverGoNegative)
{
    GameSaves saves;
    const auto raises = CountRaises(GameSaves::OnHintsCountChanged);
    EXPECT_FALSE(saves.IncrementHints(-1));
    EXPECT_EQ(*raises, 0);
    EXPECT_TRUE(saves.IncrementHints(10));
    EXPECT_TRUE(saves.IncrementHints(-10));
    EXPECT_EQ(saves.hintsCount, 0);
    EXPECT_EQ(*raises, 2);
    // One more would overflow, so the gain is refused and not wrapped to a negative count.
    saves.hintsCount = INT32_MAX;
    EXPECT_FALSE(saves.IncrementHints(1));
    EXPECT_EQ(saves.hintsCount, INT32_MAX);
}

TEST_F(GameSavesTest, IqLevelCountsWholePointsOfTheDay)
{
    struct Case {
        std::int32_t levelsToNextIq, increment, daily, iq;
    };
    // IQ is 100 plus the banked points plus daily levels divided by levels per point, rounded
    // down: 100 + 4 + 7 / 3 = 106. A divisor of 0 or less adds no daily points, which gives 104.
    for (const Case c : {Case{3, 4, 7, 106}, Case{3, 0, 2, 100}, Case{3, 0, 3, 101}, Case{1, 2, 5, 107}, Case{0, 4, 7, 104}, Case{-3, 4, 7, 104}}) {
        SetConstants({{"_levelsToNextIq", c.levelsToNextIq}});
        GameSaves saves;
        saves.userIqIncrement = c.increment;
        saves.dailyLevels = c.daily;
        EXPECT_EQ(saves.userIqLevel(), c.iq) << c.levelsToNextIq << "/" << c.increment << "/" << c.daily;
    }
}

TEST_F(GameSavesTest, DailyLevelsAreRedeemedIntoIq)
{
    GameSaves saves;
    // Set to today so that the first level does not trigger a roll-over and raise the event once
    // more.
    saves.dayTimestamp = TimeManager::Days();
    const auto raises = CountRaises(GameSaves::OnDailyProgressChanged);
    for (int i = 0; i < 5; ++i)
        saves.IncrementDailyLevels();
    EXPECT_EQ(saves.dailyLevels, 5);
    EXPECT_EQ(saves.dailyLevelsIncrement, 5);
    EXPECT_EQ(saves.userIqLevel(), 101);
    saves.RedeemDailyLevels();
    // Five levels at three per point bank one point; the other two are dropped, and the IQ stays
    // at 101 because the point only changes place.
    EXPECT_EQ(saves.userIqIncrement, 1);
    EXPECT_EQ(saves.dailyLevels, 0);
    EXPECT_EQ(saves.dailyLevelsIncrement, 0);
    EXPECT_EQ(saves.userIqLevel(), 101);
    EXPECT_EQ(*raises, 6);
}

// Nothing else need have looked at the day since midnight: a level finished then counts for the new day.
TEST_F(GameSavesTest, ALevelFinishedAfterMidnightCountsForTheNewDay)
{
    GameSaves saves;
    saves.dayTimestamp = TimeManager::Days() - 1;
    // Four levels are worth one whole point, which is banked before the count restarts at 1 for
    // the new level.
    saves.dailyLevels = 4;
    const auto raises = CountRaises(GameSaves::OnDailyProgressChanged);
    saves.IncrementDailyLevels();
    EXPECT_EQ(saves.dayTimestamp, TimeManager::Days());
    EXPECT_EQ(saves.dailyLevels, 1);
    EXPECT_EQ(saves.userIqIncrement, 1) << "yesterday's point is kept";
    EXPECT_EQ(*raises, 2) << "the roll-over, then the level";
    EXPECT_FALSE(saves.RollOverDay()) << "once a day";
}

TEST_F(GameSavesTest, RepairPassBanksTheFinishedDayOnce)
{
    clock.offset = 2 * 3600;
    GameSaves saves;
    saves.livesCount = 3;
    saves.liveAddTimestamp = now() - 100;
    saves.lastUserIQLevel = 0;
    saves.dailyLevels = 5;
    saves.dailyLevelsIncrement = 2;
    saves.freeHintsClaimed = true;
    saves.dayTimestamp = TimeManager::Days() - 1;
    EXPECT_TRUE(saves.newDayStarted());
    const auto raises = CountRaises(GameSaves::OnDailyProgressChanged);

    saves.Validate();
    EXPECT_EQ(*raises, 1) << "the views of the day's progress hear of the new day";
    EXPECT_EQ(saves.dayTimestamp, TimeManager::Days());
    EXPECT_FALSE(saves.newDayStarted());
    EXPECT_EQ(saves.userIqIncrement, 1);
    EXPECT_EQ(saves.dailyLevels, 0);
    // The roll-over clears the day's levels but not this counter, which RedeemDailyLevels does
    // clear.
    EXPECT_EQ(saves.dailyLevelsIncrement, 2);
    EXPECT_FALSE(saves.freeHintsClaimed);
    EXPECT_EQ(saves.lastUserIQLevel, 100);
    EXPECT_EQ(saves.userAvatarId, "free");

    // A second pass the same day changes nothing but the lives earned in between.
    saves.dailyLevels = 2;
    saves.freeHintsClaimed = true;
    // The period start was 100 s old, so 1900 s have now passed: one life, and the start moves by
    // one cooldown.
    clock.utc += kCooldown;
    GameSaves expected = saves;
    expected.livesCount = 4;
    expected.liveAddTimestamp += kCooldown;
    saves.Validate();
    EXPECT_EQ(saves, expected);
    EXPECT_EQ(*raises, 1);
}

TEST_F(GameSavesTest, AvatarsUnlockByTheirType)
{
    GameSaves saves;
    EXPECT_TRUE(saves.IsAvatarUnlocked("free"));
    EXPECT_FALSE(saves.IsAvatarUnlocked(""));
    EXPECT_FALSE(saves.IsAvatarUnlocked("missing"));
    // Its type, 7, is not one the rules know, so it stays locked even with an unlock value of 0.
    EXPECT_FALSE(saves.IsAvatarUnlocked("strange"));
    EXPECT_FALSE(saves.IsAvatarUnlocked("Free"));

    for (int watched = 1; watched <= 3; ++watched) {
        EXPECT_FALSE(saves.IsAvatarUnlocked("video3")) << watched;
        EXPECT_EQ(saves.IncreaseAvatarValue("video3"), watched);
    }
    EXPECT_TRUE(saves.IsAvatarUnlocked("video3"));
    EXPECT_EQ(saves.GetAvatarValue("video3"), 3);
    EXPECT_EQ(saves.avatarsStates.size(), 1u);
    EXPECT_EQ(saves.IncreaseAvatarValue(""), 0);
    EXPECT_EQ(saves.avatarsStates.size(), 1u);

    // 100 + 4 is one short of 105; three daily levels add the missing point.
    saves.userIqIncrement = 4;
    EXPECT_FALSE(saves.IsAvatarUnlocked("iq105"));
    saves.dailyLevels = 3;
    EXPECT_TRUE(saves.IsAvatarUnlocked("iq105"));
}

TEST_F(GameSavesTest, OnlyUnlockedAvatarsCanBeChosen)
{
    GameSaves saves;
    saves.userAvatarId = "free";
    const auto raises = CountRaises(GameSaves::OnAvatarChanged);
    saves.SetAvatar("iq105");
    EXPECT_EQ(saves.userAvatarId, "free");
    EXPECT_EQ(*raises, 0);
    saves.IncreaseAvatarValue("video3");
    saves.IncreaseAvatarValue("video3");
    saves.IncreaseAvatarValue("video3");
    saves.SetAvatar("video3");
    EXPECT_EQ(saves.userAvatarId, "video3");
    EXPECT_EQ(*raises, 1);
}

TEST_F(GameSavesTest, RepairReplacesALockedOrUnknownAvatar)
{
    // An empty id, an unknown one and two locked ones all fall back to "free".
    for (const char* id : {"", "missing", "iq105", "video3"}) {
        GameSaves saves;
        saves.userAvatarId = id;
        saves.Validate();
        EXPECT_EQ(saves.userAvatarId, "free") << id;
    }
}

TEST_F(GameSavesTest, CurrentLevelIsOneBased)
{
    GameSaves saves;
    saves.levelIndex = 41;
    EXPECT_EQ(saves.currentLevel(), "42");
    saves.IncrementTutorialStep();
    EXPECT_EQ(saves.tutorialState, TutorialState::Level1Step2Letter1Keyb);
}

} // namespace
