#include "game/progress/SavesData.h"

#include "ProgressTestBase.h"
#include "support/CaseName.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

SavesData Parse(std::string_view text, std::vector<std::string>* problemsOut = nullptr)
{
    std::vector<std::string> problems;
    SavesData saves = SavesData::FromJson(text, problems);
    if (problemsOut)
        *problemsOut = problems;
    else
        EXPECT_THAT(problems, IsEmpty()) << text;
    return saves;
}

class SavesDataTest : public ProgressTestBase {};

TEST_F(SavesDataTest, DefaultRecordIsWrittenWithEveryFieldInOrder)
{
    EXPECT_EQ(SavesData().ToJson(),
        R"({"settingsSaves":{"muteSound":false,"muteMusic":false,"muteHaptic":false,"muteNotifications":false,"avatarChosen":false,)"
        R"("avatarIconIndex":0,"avatarBgIndex":0,"avatarFrameIndex":0},)"
        R"("gameSaves":{"tutorialState":0,"userAvatarId":"","levelIndex":0,"hintsCount":0,"userIqIncrement":0,"dailyLevels":0,)"
        R"("dailyLevelsIncrement":0,"dayTimestamp":0,"liveAddTimestamp":0,"livesCount":0,"freeHintsClaimed":false,"failedLevels":[],)"
        R"("avatarsStates":[],"attemptsNumber":0,"lastLevelName":"","lastUserIQLevel":0,"freeReviveUsed":false},)"
        R"("gameplaySaves":{"levelName":"","mistakes":0,"time":0.0,"cellsStates":[]},)"
        R"("statisticsSaves":{"firstTryWins":0,"levelsCompleted":0,"wordsSolved":0,"lettersSolved":0,"daysCompleted":0,)"
        R"("monthsCompleted":0,"eventLevelsCompleted":0,"eventChaptersCompleted":0,"bestTime":0,"averageTime":0.0,)"
        R"("currentWinStreak":0,"longestWinStreak":0}})");
}

TEST_F(SavesDataTest, EmptyObjectGivesEveryDefault)
{
    EXPECT_EQ(Parse("{}"), SavesData());
}

TEST_F(SavesDataTest, MissingMembersKeepTheirDefaults)
{
    SavesData expected;
    expected.gameSaves.levelIndex = 5;
    EXPECT_EQ(Parse(R"({"gameSaves":{"levelIndex":5}})"), expected);
    EXPECT_EQ(Parse(R"({"gameSaves":{"levelIndex":5,"unknown":[1,2]},"extra":{"a":1},"gameplaySaves":null})"), expected);
}

TEST_F(SavesDataTest, EveryFieldSurvivesARoundTrip)
{
    SavesData saves;
    saves.settingsSaves = {true, false, true, true, true, 3, 4, 5};
    GameSaves& g = saves.gameSaves;
    g.tutorialState = TutorialState::Lockers2;
    g.userAvatarId = "fox";
    g.levelIndex = 41;
    g.hintsCount = 7;
    g.userIqIncrement = 12;
    g.dailyLevels = 2;
    g.dailyLevelsIncrement = 1;
    g.dayTimestamp = 19700;
    g.liveAddTimestamp = 1'700'000'123;
    g.livesCount = 6;
    g.freeHintsClaimed = true;
    g.failedLevels = {"level_9", "level_3", "level_9"};
    g.avatarsStates = {{"video3", 2}, {"bear", 1}};
    g.attemptsNumber = 4;
    g.lastLevelName = "level_42\"quoted\"é";
    g.lastUserIQLevel = 111;
    g.freeReviveUsed = true;
    saves.gameplaySaves.levelName = "level_42";
    saves.gameplaySaves.mistakes = 2;
    saves.gameplaySaves.time = 61.9f;
    saves.gameplaySaves.cellsStates = {1, 0, 1, 1, 0};
    StatisticsSaves& s = saves.statisticsSaves;
    s = {9, 41, 300, 1200, 1, 2, 3, 4, 35, 77.123456f, 5, 11};

    const std::string text = saves.ToJson();
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos) << "the writer added white space: " << text;
    EXPECT_EQ(Parse(text), saves);
}

TEST_F(SavesDataTest, FloatsReadBackExactly)
{
    for (const float value : {0.1f, 61.9f, 1e-7f, 3.4028235e38f, 123456.789f, 1.0f / 3.0f}) {
        SavesData saves;
        saves.gameplaySaves.time = value;
        saves.statisticsSaves.averageTime = value;
        EXPECT_EQ(Parse(saves.ToJson()), saves) << value;
    }
}

struct BadInput {
    const char* name;
    const char* text;
    std::vector<std::string> problems;
    // The good member next to the bad ones, where the text has one that can be read.
    std::int32_t hintsCount = 0;
};

class SavesDataBadInputTest : public SavesDataTest, public testing::WithParamInterface<BadInput> {};

TEST_P(SavesDataBadInputTest, UnreadablePartsAreReportedAndTheRestIsKept)
{
    std::vector<std::string> problems;
    const SavesData saves = Parse(GetParam().text, &problems);
    EXPECT_EQ(problems, GetParam().problems);
    EXPECT_EQ(saves.gameSaves.hintsCount, GetParam().hintsCount);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavesDataBadInputTest,
    testing::Values(BadInput{"Truncated", R"({"gameSaves":{"hintsCount":4)", {"the text is not valid JSON"}},
        BadInput{"Empty", "", {"the text is not valid JSON"}},
        BadInput{"Array", "[1,2]", {"the text is not a JSON object"}},
        BadInput{"RecordOfTheWrongKind", R"({"gameSaves":3,"statisticsSaves":{"bestTime":2}})", {"gameSaves"}},
        BadInput{"TextForANumber", R"({"gameSaves":{"hintsCount":4,"levelIndex":"abc"}})", {"gameSaves.levelIndex"}, 4},
        BadInput{"NumbersOutOfRange", R"({"gameSaves":{"hintsCount":4,"levelIndex":1e12,"livesCount":2.5,"dayTimestamp":3000000000}})",
            {"gameSaves.levelIndex", "gameSaves.dayTimestamp", "gameSaves.livesCount"}, 4},
        BadInput{"NumberAndFlagMixedUp", R"({"gameSaves":{"hintsCount":4,"freeReviveUsed":1,"tutorialState":true}})", {"gameSaves.tutorialState", "gameSaves.freeReviveUsed"}, 4},
        BadInput{"BadListEntries", R"({"gameSaves":{"hintsCount":4,"failedLevels":["a",5,"b"],"avatarsStates":[{"id":"x","value":2},{"value":1},7]}})",
            {"gameSaves.failedLevels[1]", "gameSaves.avatarsStates[1]", "gameSaves.avatarsStates[2]"}, 4},
        BadInput{"BadMembersOfOtherRecords", R"({"gameSaves":{"hintsCount":4},"gameplaySaves":{"time":"x","cellsStates":{"0":1}},"statisticsSaves":{"averageTime":1e300}})",
            {"gameplaySaves.time", "gameplaySaves.cellsStates", "statisticsSaves.averageTime"}, 4},
        BadInput{"WholeNumberWithAPoint", R"({"gameSaves":{"hintsCount":4.0}})", {}, 4}),
    CaseName());

TEST_F(SavesDataTest, ListsKeepTheirReadableEntriesInOrder)
{
    std::vector<std::string> problems;
    const SavesData saves = Parse(R"({"gameSaves":{"failedLevels":["a",5,"b"],"avatarsStates":[{"id":"x","value":2},{"value":1}]}})", &problems);
    EXPECT_THAT(saves.gameSaves.failedLevels, ElementsAre("a", "b"));
    EXPECT_THAT(saves.gameSaves.avatarsStates, ElementsAre(AvatarState("x", 2)));
}

TEST_F(SavesDataTest, DamagedTextsNeverBreakTheReader)
{
    SavesData saves;
    saves.gameSaves.failedLevels = {"level_3", "level_9"};
    saves.gameSaves.avatarsStates = {{"video3", 2}};
    saves.gameplaySaves.cellsStates = {1, 0, 1};
    saves.statisticsSaves.averageTime = 12.5f;
    const std::string original = saves.ToJson();
    const std::string alphabet = "{}[]\",:0123456789.-+eE tfnaulrs\\\x01\xff";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 3000; ++round) {
        std::string text = original;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int edit = 0; edit < edits && !text.empty(); ++edit) {
            const std::size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
            case 0: text[at] = c; break;
            case 1: text.insert(at, 1, c); break;
            default: text.erase(at, 1 + random() % 8); break;
            }
        }
        std::vector<std::string> problems;
        const SavesData read = SavesData::FromJson(text, problems);
        // Whatever was kept is a record that writes and reads back as itself.
        std::vector<std::string> again;
        EXPECT_EQ(SavesData::FromJson(read.ToJson(), again), read) << text;
        EXPECT_THAT(again, IsEmpty()) << text;
        if (HasFailure())
            return;
    }
}

} // namespace
