/*
 * Checks how the saves manager loads, repairs, updates and writes the player's record. A test puts
 * text in the preference store, calls Initialize, acts on the record in memory and then reads the
 * store again to see what was really written. Initialize loads once per run, so a test that loads
 * a second time calls NewRun first. One fixture starts from an untouched store, and the one
 * derived from it starts with a returning player's save already loaded. The last test adds daily
 * and event levels, which keep their own records beside the main path.
 */
#include "game/progress/SavesManager.h"

#include "ProgressTestBase.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Gives tests the stored record, a way to plant raw text and a ready-made save. The manager is
// asked for at each use and not kept in a field, so no test holds on to one across NewRun.
class SavesManagerTest : public ProgressTestBase {
protected:
    // The record as it stands in the store.
    SavesData Stored()
    {
        // Parsing the stored text, and not looking at the record in memory, is what lets a
        // comparison with saves() prove that a write took place. Any problem the reader reports
        // fails the calling test.
        std::vector<std::string> problems;
        SavesData saves = SavesData::FromJson(store().GetString(SavesManager::SAVE_DATA_KEY), problems);
        EXPECT_THAT(problems, IsEmpty());
        return saves;
    }

    void StoreText(const std::string& text)
    {
        // The text goes in as it is, without passing through SavesData, so tests can also store
        // something that is not a valid record.
        store().SetString(SavesManager::SAVE_DATA_KEY, text);
        store().Save();
    }

    // A save past the guided tutorial, as a returning player has it.
    static SavesData ReturningPlayer()
    {
        // The hints, lives and level differ from those of a brand-new save, so a test can tell
        // whether this record was kept or replaced. The day is today's, because an older one makes
        // loading clear the daily count.
        SavesData saves;
        saves.gameSaves.tutorialState = TutorialState::Completed;
        saves.gameSaves.levelIndex = 12;
        saves.gameSaves.hintsCount = 1;
        saves.gameSaves.livesCount = 2;
        saves.gameSaves.liveAddTimestamp = 1'700'000'000 - 100;
        saves.gameSaves.userAvatarId = "free";
        saves.gameSaves.lastUserIQLevel = 104;
        saves.gameSaves.dayTimestamp = TimeManager::Days();
        return saves;
    }

    static SavesManager& manager() { return *SavesManager::Instance(); }
};

TEST_F(SavesManagerTest, FirstStartWritesABrandNewSave)
{
    // Initialize writes the new save by itself, with no call to SaveData. Its values are not those
    // of a cleared record: it has 3 hints and muted sound, where ResetAllSaves leaves 0 hints and
    // sound on.
    manager().Initialize();
    const SavesData stored = Stored();
    EXPECT_TRUE(stored.settingsSaves.muteSound);
    EXPECT_EQ(stored.gameSaves.hintsCount, 3);
    EXPECT_EQ(stored.gameSaves.livesCount, kLivesMax);
    EXPECT_EQ(stored.gameSaves.liveAddTimestamp, clock.utc.load());
    EXPECT_EQ(stored.gameSaves.lastUserIQLevel, 100);
    EXPECT_EQ(stored.gameSaves.userAvatarId, "free");
    EXPECT_EQ(stored.gameSaves.dayTimestamp, TimeManager::Days());
    EXPECT_EQ(stored, *SavesManager::saves());
}

TEST_F(SavesManagerTest, InitializeRunsOnce)
{
    manager().Initialize();
    // The 9 exists in memory alone. If the second Initialize loaded again, the stored 0 would
    // replace it.
    SavesManager::gameSaves()->levelIndex = 9;
    manager().Initialize();
    EXPECT_EQ(SavesManager::gameSaves()->levelIndex, 9);
}

TEST_F(SavesManagerTest, SavesStillInTheGuidedTutorialStartOver)
{
    // A save stopped at either of the two Level1 states is dropped as a whole, level, hints and
    // settings alike, while PlayButton and Completed keep it. The muteSound flag shows which
    // happened: the returning player has it off and a brand-new save has it on.
    for (const auto& [state, kept] : {std::pair{TutorialState::Level1Step9FinishLastWord, false}, std::pair{TutorialState::PlayButton, true},
             std::pair{TutorialState::Level1Step1Letter1, false}, std::pair{TutorialState::Completed, true}}) {
        SavesData saves = ReturningPlayer();
        saves.gameSaves.tutorialState = state;
        StoreText(saves.ToJson());
        NewRun();
        manager().Initialize();
        const SavesData stored = Stored();
        if (kept) {
            EXPECT_EQ(stored.gameSaves.levelIndex, 12) << int(state);
            EXPECT_EQ(stored.gameSaves.hintsCount, 1) << int(state);
            EXPECT_FALSE(stored.settingsSaves.muteSound) << int(state);
        } else {
            EXPECT_EQ(stored.gameSaves.levelIndex, 0) << int(state);
            EXPECT_EQ(stored.gameSaves.hintsCount, 3) << int(state);
            EXPECT_TRUE(stored.settingsSaves.muteSound) << int(state);
        }
        EXPECT_EQ(stored, *SavesManager::saves());
    }
}

TEST_F(SavesManagerTest, AStoredSaveIsRepairedAndWrittenBack)
{
    SavesData saves = ReturningPlayer();
    // Two full cooldowns have passed, so the 2 lives become 4. The 5 seconds left over are too few
    // for a third life.
    saves.gameSaves.liveAddTimestamp = 1'700'000'000 - 2 * kCooldown - 5;
    // The save is three days old, so the 7 daily levels counted on that day go back to 0.
    saves.gameSaves.dayTimestamp = TimeManager::Days() - 3;
    saves.gameSaves.dailyLevels = 7;
    // The play record gets a level name and nothing else, and after loading it must not count as a
    // started level.
    saves.gameplaySaves.levelName = "level_13";
    StoreText(saves.ToJson());

    manager().Initialize();
    const SavesData stored = Stored();
    EXPECT_EQ(stored.gameSaves.livesCount, 4);
    EXPECT_EQ(stored.gameSaves.userIqIncrement, 2);
    EXPECT_EQ(stored.gameSaves.dailyLevels, 0);
    EXPECT_FALSE(stored.gameplaySaves.started());
    EXPECT_EQ(stored, *SavesManager::saves());
}

TEST_F(SavesManagerTest, AnUnreadableSaveIsKeptAsideAndLogged)
{
    struct Case {
        std::string text;
        std::int32_t levelIndexAfter;
    };
    SavesData partlyBad = ReturningPlayer();
    std::string partlyBadText = partlyBad.ToJson();
    // The 14 characters are exactly "hintsCount":1 with its quotes, so this relies on ToJson
    // writing no space after the colon and on the hint count being 1. If the text were not found,
    // replace would throw std::out_of_range.
    partlyBadText.replace(partlyBadText.find("\"hintsCount\":1"), 14, "\"hintsCount\":\"lots\"");
    SavesData outOfRange = ReturningPlayer();
    outOfRange.gameSaves.levelIndex = -5;
    nlohmann::json withoutGameSaves = nlohmann::json::parse(partlyBad.ToJson());
    withoutGameSaves.erase("gameSaves");
    // Damage to one field costs that field alone, so the text with the bad hint count still gives
    // level 12. The cut-off text also contains a 12 but cannot be parsed, so nothing is taken from
    // it and the level is 0. A level of -5 is read as 0 and logged as well.
    for (const Case& c : {Case{"{\"gameSaves\":{\"tutorialState\":14,\"levelIndex\":12", 0}, Case{"\x01\x02 garbage", 0}, Case{"[]", 0},
                          Case{partlyBadText, 12}, Case{"", 0}, Case{"{}", 0}, Case{withoutGameSaves.dump(), 0}, Case{outOfRange.ToJson(), 0}}) {
        // The cases can share one clock second and so one aside key. Without this clean-up the
        // second case would find the key taken, and its text would land under a key with a suffix.
        store().DeleteAll();
        StoreText(c.text);
        LogCapture log;
        NewRun();
        manager().Initialize();

        ASSERT_THAT(log.Errors(), SizeIs(1)) << c.text;
        EXPECT_THAT(log.Errors()[0], testing::StartsWith("[Error] SaveData could not be read as stored"));
        const std::string asideKey = SavesManager::UNREADABLE_SAVE_KEY_PREFIX + std::to_string(clock.utc.load());
        EXPECT_THAT(log.Errors()[0], HasSubstr(asideKey));
        // The text is kept exactly as it was found, under a key made of the prefix and the current
        // UTC second, and the log line names that key.
        EXPECT_EQ(store().GetString(asideKey), c.text);
        EXPECT_EQ(Stored().gameSaves.levelIndex, c.levelIndexAfter);
    }
}

TEST_F(SavesManagerTest, ASaveStoredAsANumberIsKeptAsideAndLogged)
{
    // The setter is a function because the two cases store different types. Below, c.store() runs
    // the case's setter, while store() is the fixture's preference store.
    struct Case {
        std::function<void()> store;
        std::string keptText;
    };
    for (const Case& c : {Case{[this] { store().SetInt(SavesManager::SAVE_DATA_KEY, 43); }, "43"},
                          Case{[this] { store().SetFloat(SavesManager::SAVE_DATA_KEY, 1.5f); }, "1.5"}}) {
        store().DeleteAll();
        c.store();
        store().Save();
        LogCapture log;
        NewRun();
        manager().Initialize();

        ASSERT_THAT(log.Errors(), SizeIs(1)) << c.keptText;
        EXPECT_THAT(log.Errors()[0], HasSubstr("stored as a number"));
        const std::string asideKey = SavesManager::UNREADABLE_SAVE_KEY_PREFIX + std::to_string(clock.utc.load());
        // A number has no text of its own to set aside, so its printed form is kept: 43 becomes
        // "43" and 1.5 becomes "1.5".
        EXPECT_EQ(store().GetString(asideKey), c.keptText);
        EXPECT_EQ(Stored().gameSaves.hintsCount, 3) << "a brand-new save replaces it";
    }
}

TEST_F(SavesManagerTest, RepeatedUnreadableSavesAreAllKept)
{
    LogCapture log;
    StoreText("not json 1");
    manager().Initialize();
    StoreText("not json 2");
    // The clock does not move between the two runs, so both broken saves ask for the same aside
    // key. The first keeps it and the second gets the same key with ".1" added, so neither
    // overwrites the other.
    NewRun();
    manager().Initialize();
    const std::string asideKey = SavesManager::UNREADABLE_SAVE_KEY_PREFIX + std::to_string(clock.utc.load());
    EXPECT_EQ(store().GetString(asideKey), "not json 1");
    EXPECT_EQ(store().GetString(asideKey + ".1"), "not json 2");
}

TEST_F(SavesManagerTest, TheSharedInstanceHearsTheApplicationsFocus)
{
    manager().Initialize();
    // The manager has to be an object the runtime can find, since the focus change below is sent
    // to the application and not to the manager. The 9 hints reach the store without a call to
    // SaveData.
    EXPECT_EQ(runtime().FindObjectOfType<SavesManager>(), SavesManager::Instance());
    SavesManager::gameSaves()->hintsCount = 9;
    runtime().application().SetFocus(false);
    EXPECT_EQ(Stored().gameSaves.hintsCount, 9);
}

TEST_F(SavesManagerTest, NothingHappensBeforeInitialize)
{
    // The accessors return null until Initialize has run, so callers must not dereference them
    // earlier. The manager's own methods may be called and do nothing: SaveData answers false, and
    // the key missing at the end shows that none of them wrote.
    EXPECT_FALSE(SavesManager::initialized());
    EXPECT_EQ(SavesManager::gameSaves(), nullptr);
    EXPECT_EQ(SavesManager::settingsSaves(), nullptr);
    EXPECT_EQ(SavesManager::gameplaySaves(), nullptr);
    EXPECT_EQ(SavesManager::statisticsSaves(), nullptr);
    EXPECT_FALSE(manager().SaveData());
    manager().CompleteLevel(Level("level_1", 2, "a b"));
    manager().LooseCurrentLevel();
    manager().OnApplicationFocus(true);
    manager().ResetAllSaves();
    EXPECT_FALSE(store().HasKey(SavesManager::SAVE_DATA_KEY));
}

TEST_F(SavesManagerTest, WordsAreCountedBetweenTheSixSeparators)
{
    struct Case {
        const char* quote;
        std::int32_t words;
    };
    // The separators are space, comma, full stop, exclamation mark, question mark and hyphen, and
    // the empty pieces between neighbouring ones are not counted. Semicolons and apostrophes are
    // part of a word, so "l'homme; c'est" has 2 words, while "well-known" also has 2 because of
    // its hyphen.
    for (const Case c : {Case{"Be yourself; everyone else is already taken.", 7}, Case{"", 0}, Case{" ,.!?- ", 0},
             Case{"well-known", 2}, Case{"Wait... what?!", 2}, Case{"one", 1}, Case{"l'homme; c'est", 2}, Case{"  two  words  ", 2}}) {
        EXPECT_EQ(SavesManager::CountWords(c.quote), c.words) << c.quote;
    }
}

// Starts each test with the returning player loaded, at level index 12, which the tests play as
// "level_13".
class CompleteLevelTest : public SavesManagerTest {
protected:
    void SetUp() override
    {
        SavesManagerTest::SetUp();
        // The save must be in the store before Initialize, which would otherwise create a
        // brand-new one and not look again in this run.
        StoreText(ReturningPlayer().ToJson());
        manager().Initialize();
    }

    // Plays `name` up to its completion: `cells` are the final cell states.
    GlyphicaLevel Play(const char* name, float time, std::vector<std::int32_t> cells, const char* quote = "x")
    {
        const GlyphicaLevel level = Level(name, cells.size(), quote);
        // The set-up starts the record for this level, so the final cells and time are put in
        // after it. The caller still has to end the level with CompleteLevel or LooseCurrentLevel.
        SavesManager::gameplaySaves()->SetupLevelData(level);
        SavesManager::gameplaySaves()->cellsStates = std::move(cells);
        SavesManager::gameplaySaves()->time = time;
        return level;
    }
};

TEST_F(CompleteLevelTest, CompletingALevelUpdatesStatisticsProgressAndTheStore)
{
    // Three attempts are on record, yet the win below counts as a first-try win. That count
    // depends on whether the level was lost before, not on attemptsNumber, which completion sets
    // back to 0.
    SavesManager::gameSaves()->attemptsNumber = 3;
    const GlyphicaLevel level = Play("level_13", 61.9f, {1, 1, 0, 1, 1}, "Be yourself; everyone else is already taken.");
    // The counters have to be attached before CompleteLevel, or they would miss the events it
    // raises.
    const auto daily = CountRaises(GameSaves::OnDailyProgressChanged);
    const auto mistakes = CountRaises(GameplaySaves::OnMistakesCountChanged);
    manager().CompleteLevel(level);

    const StatisticsSaves& st = *SavesManager::statisticsSaves();
    EXPECT_EQ(st.levelsCompleted, 1);
    EXPECT_EQ(st.currentWinStreak, 1);
    EXPECT_EQ(st.longestWinStreak, 1);
    EXPECT_EQ(st.firstTryWins, 1);
    EXPECT_EQ(st.bestTime, 0) << "a best time of 0 is never beaten";
    EXPECT_EQ(st.averageTime, 61.9f);
    EXPECT_EQ(st.wordsSolved, 7);
    // The cells 1, 1, 0, 1, 1 add up to 4 letters. The 7 words come from the quote.
    EXPECT_EQ(st.lettersSolved, 4);
    EXPECT_EQ(SavesManager::gameSaves()->levelIndex, 13);
    EXPECT_EQ(SavesManager::gameSaves()->attemptsNumber, 0);
    EXPECT_EQ(SavesManager::gameSaves()->dailyLevels, 1);
    EXPECT_EQ(SavesManager::gameSaves()->dailyLevelsIncrement, 1);
    EXPECT_FALSE(SavesManager::gameplaySaves()->started());
    EXPECT_EQ(*daily, 1);
    EXPECT_EQ(*mistakes, 1);
    EXPECT_EQ(Stored(), *SavesManager::saves());
}

TEST_F(CompleteLevelTest, BestAndAverageTimesFollowEveryCompletion)
{
    struct Step {
        float time;
        std::int32_t best;
        float average;
    };
    // A best time of 0 cannot be beaten, so the test needs a starting value above the times it
    // plays.
    SavesManager::statisticsSaves()->bestTime = 100;
    // The best time drops its fraction, so 61.9 gives 61, and the slower 80.5 leaves it alone. The
    // average keeps its fraction and covers all levels so far: (61.9 + 80.5) / 2 is 71.2, and
    // adding 40.2 makes 182.6 / 3, about 60.87.
    for (const Step s : {Step{61.9f, 61, 61.9f}, Step{80.5f, 61, 71.2f}, Step{40.2f, 40, 60.866665f}, Step{5.0f, 5, 46.9f}, Step{30.0f, 5, 43.52f}}) {
        manager().CompleteLevel(Play("level", s.time, {1}));
        EXPECT_EQ(SavesManager::statisticsSaves()->bestTime, s.best) << s.time;
        EXPECT_FLOAT_EQ(SavesManager::statisticsSaves()->averageTime, s.average) << s.time;
    }
}

TEST_F(CompleteLevelTest, LettersSolvedAddsTheSumOfTheCellStates)
{
    struct Case {
        std::vector<std::int32_t> cells;
        std::int32_t added;
    };
    // The last two hold values no stored save can bring (the reader keeps entries at 0 or 1): added as they stand.
    for (const Case& c : {Case{{1, 1, 0, 1}, 3}, Case{{0, 0}, 0}, Case{{2, 1, 3}, 6}, Case{{-1, 1, 1}, 1}}) {
        // The statistics carry over from case to case, so each case looks at the difference.
        // States are summed and not counted: 2, 1, 3 adds 6, and -1, 1, 1 adds 1.
        const std::int32_t before = SavesManager::statisticsSaves()->lettersSolved;
        manager().CompleteLevel(Play("level", 10.0f, c.cells));
        EXPECT_EQ(SavesManager::statisticsSaves()->lettersSolved - before, c.added) << testing::PrintToString(c.cells);
    }
}

TEST_F(CompleteLevelTest, StreaksAndFirstTryWinsFollowLosses)
{
    // Level 13 is lost and then won, which starts a streak of 1 but is no first-try win. Level 14
    // is won at once, which makes the streak 2 and gives the single first-try win. Losing level 15
    // sets the streak to 0, and winning it afterwards brings it to 1, so the longest stays 2.
    Play("level_13", 10, {1});
    manager().LooseCurrentLevel();
    EXPECT_EQ(SavesManager::statisticsSaves()->currentWinStreak, 0);
    manager().CompleteLevel(Play("level_13", 10, {1}));
    manager().CompleteLevel(Play("level_14", 10, {1}));
    Play("level_15", 10, {1});
    manager().LooseCurrentLevel();
    manager().CompleteLevel(Play("level_15", 10, {1}));

    const StatisticsSaves& st = *SavesManager::statisticsSaves();
    EXPECT_EQ(st.levelsCompleted, 3);
    EXPECT_EQ(st.firstTryWins, 1);
    EXPECT_EQ(st.currentWinStreak, 1);
    EXPECT_EQ(st.longestWinStreak, 2);
    EXPECT_THAT(SavesManager::gameSaves()->failedLevels, testing::ElementsAre("level_13", "level_15"));
}

TEST_F(CompleteLevelTest, LosingTakesALifeKeepsTheLevelAndIsStored)
{
    SavesManager::gameSaves()->attemptsNumber = 2;
    SavesManager::statisticsSaves()->currentWinStreak = 4;
    // The last pair shows the floor: a loss with 0 lives leaves 0 and does not go negative. The
    // level index and the attempts stay as they were in every pass.
    for (const auto& [livesBefore, livesAfter] : {std::pair{2, 1}, std::pair{1, 0}, std::pair{0, 0}}) {
        SavesManager::gameSaves()->livesCount = livesBefore;
        Play("level_13", 10, {1, 0});
        manager().LooseCurrentLevel();
        EXPECT_EQ(SavesManager::gameSaves()->livesCount, livesAfter);
        EXPECT_EQ(SavesManager::gameSaves()->levelIndex, 12);
        EXPECT_EQ(SavesManager::gameSaves()->attemptsNumber, 2);
        EXPECT_EQ(SavesManager::statisticsSaves()->currentWinStreak, 0);
        EXPECT_FALSE(SavesManager::gameplaySaves()->started());
        EXPECT_EQ(Stored(), *SavesManager::saves());
    }
    // The same level was lost three times and is listed three times, so the list keeps duplicates.
    EXPECT_THAT(SavesManager::gameSaves()->failedLevels, SizeIs(3));
}

TEST_F(CompleteLevelTest, FocusRepairsOnGainAndWritesEitherWay)
{
    SavesManager::gameSaves()->livesCount = 2;
    SavesManager::gameSaves()->liveAddTimestamp = static_cast<std::int32_t>(clock.utc.load());
    // One full cooldown passes, so a life is due. Losing focus first shows that it writes the 9
    // hints but leaves the lives at 2. Gaining focus adds the life and stores 3.
    clock.utc += kCooldown;
    SavesManager::gameSaves()->hintsCount = 9;
    manager().OnApplicationFocus(false);
    EXPECT_EQ(Stored().gameSaves.hintsCount, 9);
    EXPECT_EQ(Stored().gameSaves.livesCount, 2);
    manager().OnApplicationFocus(true);
    EXPECT_EQ(Stored().gameSaves.livesCount, 3);
}

TEST_F(CompleteLevelTest, ResetAllSavesKeepsTheStoreUntilWritten)
{
    const SavesData before = Stored();
    // The reset changes the record in memory and leaves the store alone. Until SaveData runs, the
    // old save is still what a new run would load.
    manager().ResetAllSaves();
    EXPECT_EQ(SavesManager::gameSaves()->levelIndex, 0);
    EXPECT_EQ(SavesManager::gameSaves()->livesCount, kLivesMax);
    EXPECT_EQ(SavesManager::gameSaves()->hintsCount, 0);
    EXPECT_FALSE(SavesManager::settingsSaves()->muteSound);
    EXPECT_EQ(Stored(), before);
    manager().SaveData();
    EXPECT_EQ(Stored().gameSaves.levelIndex, 0);
}

} // namespace

namespace {

// Tuesday 5 January 2027, 10:00 UTC, and its local day index.
constexpr std::int64_t kTuesdayMorning = 1'799'143'200;
// The time above is 20823 days of 86'400 seconds plus 36'000 seconds, which are the ten hours of
// the morning.
constexpr std::int32_t kTuesday = 20823;

TEST_F(CompleteLevelTest, ChallengeLevelsCountTheirDaysAndChaptersAndNeverMoveTheMainPath)
{
    clock.utc = kTuesdayMorning;
    Play("level_13", 5.0f, {1, 0, 1});
    // This is a copy, not a reference, taken while level_13 is half played. It is compared at the
    // end to show that the challenge levels left the main path's record untouched.
    const GameplaySaves mainPath = *SavesManager::gameplaySaves();
    const std::int32_t levelIndex = SavesManager::gameSaves()->levelIndex;
    const std::int32_t hints = SavesManager::gameSaves()->hintsCount;
    auto playChallenge = [](const PlayedLevel& played, const char* name) {
        // Play chooses which record levelRecord() returns and which counts CompleteLevel updates,
        // so it has to come before the set-up.
        manager().Play(played);
        const GlyphicaLevel level = Level(name, 2, "two words");
        SavesManager::levelRecord()->SetupLevelData(level);
        SavesManager::levelRecord()->cellsStates = {1, 1};
        manager().CompleteLevel(level);
    };
    const ChallengeSaves& challenges = *SavesManager::challengeSaves();
    const StatisticsSaves& st = *SavesManager::statisticsSaves();

    playChallenge(PlayedLevel::Daily(kTuesday), "Daily/daily_002");
    EXPECT_TRUE(challenges.FindDaily(kTuesday)->solved);
    EXPECT_FALSE(challenges.FindDaily(kTuesday)->record.started());
    EXPECT_EQ(st.daysCompleted, 1);
    EXPECT_EQ(challenges.Streak(kTuesday), 1);
    // Monday's, solved late: its day counts, the streak does not.
    playChallenge(PlayedLevel::Daily(kTuesday - 1), "Daily/daily_001");
    EXPECT_EQ(st.daysCompleted, 2);
    EXPECT_EQ(challenges.Streak(kTuesday), 1);

    for (std::int32_t level = 0; level < EventLevelSaves::kLevelsInChapter; ++level) {
        playChallenge(PlayedLevel::Event(kTuesday - 1, level), "Events/event_001");
        // The chapter is reported after its last level, at index kLevelsInChapter - 1, and not
        // before. Taking the answer also clears it, which is why the call after the loop gets
        // false.
        EXPECT_EQ(manager().TakeChapterSolved(), level == EventLevelSaves::kLevelsInChapter - 1) << level;
    }
    EXPECT_EQ(st.eventLevelsCompleted, 5);
    EXPECT_EQ(st.eventChaptersCompleted, 1);
    // The hint bonus comes once for the whole chapter, not once for each of its five levels.
    EXPECT_EQ(SavesManager::gameSaves()->hintsCount, hints + SavesManager::kChapterHints);
    EXPECT_FALSE(manager().TakeChapterSolved());

    // A daily level lost costs a life and starts again; it is not solved.
    manager().Play(PlayedLevel::Daily(kTuesday - 2));
    SavesManager::levelRecord()->SetupLevelData(Level("Daily/daily_007", 2, "x"));
    const std::int32_t lives = SavesManager::gameSaves()->livesCount;
    // A lost daily level uses up a life from the same stock as the main path. Its record is
    // cleared, so it can be set up afresh.
    manager().LooseCurrentLevel();
    EXPECT_EQ(SavesManager::gameSaves()->livesCount, lives - 1);
    EXPECT_FALSE(challenges.FindDaily(kTuesday - 2)->solved);
    EXPECT_FALSE(challenges.FindDaily(kTuesday - 2)->record.started());

    EXPECT_EQ(SavesManager::gameSaves()->levelIndex, levelIndex);
    EXPECT_EQ(*SavesManager::gameplaySaves(), mainPath);
    EXPECT_EQ(Stored(), *SavesManager::saves()) << "written with the rest of the record";
}

} // namespace
