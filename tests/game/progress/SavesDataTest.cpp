/*
 * Checks how the whole save is written to JSON text and read back. Writing gives one compact text
 * with a fixed field order; reading never refuses a text but repairs what it cannot use and lists
 * each repair as a problem. The tests go from exact output and round trips through missing members
 * and older saves to a table of damaged records, and end with random damage. Brand-new values
 * stand in for what is missing, so they depend on the test constants.
 */
#include "game/progress/SavesData.h"

#include "ProgressTestBase.h"
#include "support/CaseName.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Reads a save in one of two ways: with `problemsOut` the caller gets the reported problems to
// check, and without it a single problem fails the test. The list is replaced, not added to, so
// one vector can serve several calls.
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
    // The text is compared as a whole, so a renamed, moved or added field fails here. These are
    // the plain defaults with zero counts, not the brand-new values a missing member takes.
    EXPECT_EQ(SavesData().ToJson(),
        R"({"settingsSaves":{"muteSound":false,"muteMusic":false,"muteHaptic":false,"muteNotifications":false,"reduceMotion":false,)"
        R"("theme":0,"textSize":0,"avatarChosen":false,)"
        R"("avatarIconIndex":0,"avatarBgIndex":0,"avatarFrameIndex":0},)"
        R"("gameSaves":{"tutorialState":0,"userAvatarId":"","levelIndex":0,"hintsCount":0,"userIqIncrement":0,"dailyLevels":0,)"
        R"("dailyLevelsIncrement":0,"dayTimestamp":0,"liveAddTimestamp":0,"livesCount":0,"freeHintsClaimed":false,"failedLevels":[],)"
        R"("avatarsStates":[],"attemptsNumber":0,"lastLevelName":"","lastUserIQLevel":0,"freeReviveUsed":false},)"
        R"("gameplaySaves":{"levelName":"","mistakes":0,"time":0.0,"cellsStates":[]},)"
        R"("statisticsSaves":{"firstTryWins":0,"levelsCompleted":0,"wordsSolved":0,"lettersSolved":0,"daysCompleted":0,)"
        R"("monthsCompleted":0,"eventLevelsCompleted":0,"eventChaptersCompleted":0,"bestTime":0,"averageTime":0.0,)"
        R"("currentWinStreak":0,"longestWinStreak":0},)"
        R"("challengeSaves":{"dailyLevels":[],"eventLevels":[],"streakCurrent":0,"streakLongest":0,"streakLastDay":0,"trophies":[]}})");
}

TEST_F(SavesDataTest, ABrandNewRecordStartsWithTheAuthoredValues)
{
    // The brand-new record differs from the plain defaults in these four fields. Hints, lives and
    // IQ come from the test constants, 3, 5 and 100.
    SavesData expected;
    expected.settingsSaves.muteSound = true;
    expected.gameSaves.hintsCount = 3;
    expected.gameSaves.livesCount = kLivesMax;
    expected.gameSaves.lastUserIQLevel = 100;
    EXPECT_EQ(SavesData::BrandNew(), expected);
}

TEST_F(SavesDataTest, MissingMembersTakeTheirBrandNewValuesAndAreReported)
{
    std::vector<std::string> problems;
    SavesData expected = SavesData::BrandNew();
    expected.gameSaves.levelIndex = 5;
    // A null record counts as missing, and unknown members are skipped without a report. The one
    // readable value, levelIndex, is kept, and the rest of its record is filled in around it.
    EXPECT_EQ(Parse(R"({"gameSaves":{"levelIndex":5,"unknown":[1,2]},"extra":{"a":1},"gameplaySaves":null})", &problems), expected);
    EXPECT_THAT(problems, testing::Contains("settingsSaves is missing (now a brand-new one)"));
    EXPECT_THAT(problems, testing::Contains("gameplaySaves is missing (now a brand-new one)"));
    EXPECT_THAT(problems, testing::Contains("gameSaves.livesCount is missing (now 5)"));
    EXPECT_THAT(problems, testing::Contains("gameSaves.failedLevels is missing (now [])"));
    EXPECT_THAT(problems, testing::Not(testing::Contains(testing::HasSubstr("levelIndex"))));
    // The three records are settings, gameplay and statistics; challengeSaves is absent too but
    // goes unreported as a later addition. gameSaves has 17 members, and all but levelIndex are
    // missing.
    EXPECT_EQ(problems.size(), 3u + 16u) << "three records and every gameSaves member but one";

    // With nothing stored, each missing record gives one line in the order of writing, not one
    // line for each of its members.
    EXPECT_EQ(Parse("{}", &problems), SavesData::BrandNew());
    EXPECT_EQ(problems, (std::vector<std::string>{"settingsSaves is missing (now a brand-new one)", "gameSaves is missing (now a brand-new one)",
                                                  "gameplaySaves is missing (now a brand-new one)",
                                                  "statisticsSaves is missing (now a brand-new one)"}));
}

// A save written before the reduce-motion switch and the challenges were added: nothing is
// damaged, the switch is off and no challenge was played.
TEST_F(SavesDataTest, AMemberAddedLaterIsNotMissedInAnOlderSave)
{
    // One value is changed from brand-new, so the test would notice if the older save were
    // replaced as a whole.
    SavesData complete = SavesData::BrandNew();
    complete.gameSaves.levelIndex = 12;
    nlohmann::json record = nlohmann::json::parse(complete.ToJson());
    // A name with a dot is one member of a record and is split there, as in "settingsSaves.theme";
    // a name without one is a whole record.
    for (const std::string& later : SavesData::MembersAddedLater()) {
        const std::size_t dot = later.find('.');
        if (dot == std::string::npos)
            record.erase(later);
        else
            record[later.substr(0, dot)].erase(later.substr(dot + 1));
    }
    // No problem list is passed, so Parse also checks that nothing was reported.
    EXPECT_EQ(Parse(record.dump()), complete);
    // Pins the list. A member added to the save later has to be named in it, or saves without that
    // member are reported as incomplete.
    EXPECT_THAT(SavesData::MembersAddedLater(), ElementsAre("settingsSaves.reduceMotion", "settingsSaves.theme", "settingsSaves.textSize", "challengeSaves"));
}

TEST_F(SavesDataTest, EveryFieldSurvivesARoundTrip)
{
    SavesData saves;
    // Filled by position, so this line depends on the order in which the settings are declared.
    saves.settingsSaves = {true, false, true, true, true, SettingsSaves::Theme::Dark, SettingsSaves::TextSize::Larger, true, 3, 4, 5};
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
    // A name stands here twice on purpose: the list keeps its order and its duplicates.
    g.failedLevels = {"level_9", "level_3", "level_9"};
    g.avatarsStates = {{"video3", 2}, {"bear", 1}};
    g.attemptsNumber = 4;
    // The quotation marks need escaping and the accented letter is more than one byte, so both the
    // writer and the reader are put to work.
    g.lastLevelName = "level_42\"quoted\"é";
    g.lastUserIQLevel = 111;
    g.freeReviveUsed = true;
    saves.gameplaySaves.levelName = "level_42";
    saves.gameplaySaves.mistakes = 2;
    saves.gameplaySaves.time = 61.9f;
    saves.gameplaySaves.cellsStates = {1, 0, 1, 1, 0};
    StatisticsSaves& s = saves.statisticsSaves;
    s = {9, 41, 300, 1200, 1, 2, 3, 4, 35, 77.123456f, 5, 11};
    ChallengeSaves& c = saves.challengeSaves;
    // The later day is added before the earlier one, and the same week gets two levels, so entries
    // are told apart by week and level together.
    c.Daily(20823).solved = true;
    c.Daily(20821).record = saves.gameplaySaves;
    c.Event(20822, 4).record.cellsStates = {0, 1};
    c.Event(20822, 0).solved = true;
    c.streakCurrent = 3;
    c.streakLongest = 9;
    c.streakLastDay = 20823;
    c.trophies = {24312, 24313};

    const std::string text = saves.ToJson();
    // The search covers the whole text, so the strings set above must not contain white space
    // themselves.
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos) << "the writer added white space: " << text;
    EXPECT_EQ(Parse(text), saves);
}

TEST_F(SavesDataTest, FloatsReadBackExactly)
{
    // These include values with no exact short decimal form, a very small one and the largest
    // finite float. Too few digits in the text would bring back a neighbouring value, and the
    // comparison of the records is exact.
    for (const float value : {0.1f, 61.9f, 1e-7f, 3.4028235e38f, 123456.789f, 1.0f / 3.0f}) {
        SavesData saves;
        saves.gameplaySaves.time = value;
        saves.statisticsSaves.averageTime = value;
        EXPECT_EQ(Parse(saves.ToJson()), saves) << value;
    }
}

// A complete record as the writer writes it, changed by `patch` (a merge patch, or the whole text when it is a string).
struct BadInput {
    const char* name;
    // An object changes some members of a valid record; a string takes the place of the whole
    // text, which allows input that is not JSON at all.
    nlohmann::json patch;
    // What is reported, each as the start of its text.
    std::vector<std::string> problems;
    // Members of the record read, by JSON pointer, with the value they hold.
    std::vector<std::pair<std::string, nlohmann::json>> read;
};

// Joins the fixture, with its constants and runtime, to the table of cases, so each case starts
// from a new run.
class SavesDataBadInputTest : public SavesDataTest, public testing::WithParamInterface<BadInput> {};

TEST_P(SavesDataBadInputTest, WhatCannotBeUsedAsStoredIsRepairedAndReported)
{
    SavesData complete;
    // Stored values that differ from both the defaults and the brand-new ones show whether a
    // member was kept or replaced: lives are 2 here, 0 by default and 5 when brand new.
    complete.gameSaves.tutorialState = TutorialState::Completed;
    complete.gameSaves.levelIndex = 41;
    complete.gameSaves.hintsCount = 4;
    complete.gameSaves.livesCount = 2;
    nlohmann::json record = nlohmann::json::parse(complete.ToJson());
    // In a merge patch null removes a member, which is why muteSound set to null is later reported
    // as missing. Objects are merged member by member, while lists are replaced whole.
    record.merge_patch(GetParam().patch);
    std::vector<std::string> problems;
    const SavesData saves = Parse(GetParam().patch.is_string() ? GetParam().patch.get<std::string>() : record.dump(), &problems);
    std::vector<testing::Matcher<std::string>> expected;
    // Just the start is compared because some reports end in the JSON library's own wording or in
    // a long printed number.
    for (const std::string& problem : GetParam().problems)
        expected.push_back(testing::StartsWith(problem));
    // The number and order of the reports must match as well, so an extra report fails the case.
    EXPECT_THAT(problems, testing::ElementsAreArray(expected));
    // The result is written out again so that values can be looked up by their names in the save.
    const nlohmann::json read = nlohmann::json::parse(saves.ToJson());
    for (const auto& [pointer, value] : GetParam().read)
        EXPECT_EQ(read.at(nlohmann::json::json_pointer(pointer)), value) << pointer;
}

// Three kinds of repair appear. A number out of range moves to the nearest limit: 99 becomes 14
// and -1 becomes 0. A value of the wrong kind takes its brand-new value, so 2.5 lives become 5. An
// unreadable list entry is left out and the rest close up: 1, 2, -1, "x", 0 becomes 1, 1, 0, 0.
// Reports follow the order of the record's fields, not of the patch, and count list positions as
// stored, so dailyLevels[2] in a report is entry 1 of the result.
INSTANTIATE_TEST_SUITE_P(Cases, SavesDataBadInputTest,
    testing::Values(
        BadInput{"not_json", R"({"gameSaves":{"hintsCount":4)", {"the text is not valid JSON: [json.exception.parse_error.101]"},
            {{"/gameSaves/hintsCount", 3}, {"/settingsSaves/muteSound", true}}},
        BadInput{"empty", "", {"the text is not valid JSON"}, {{"/gameSaves/livesCount", 5}}},
        BadInput{"not_an_object", "[1,2]", {"the text is not a JSON object"}, {{"/gameSaves/hintsCount", 3}}},
        BadInput{"nested_too_deep", std::string(200, '[') + std::string(200, ']'), {"the text is nested deeper than 128 levels"}, {}},
        BadInput{"record_of_the_wrong_kind", {{"gameSaves", 3}}, {"gameSaves is not an object (now a brand-new one)"},
            {{"/gameSaves/levelIndex", 0}, {"/gameSaves/hintsCount", 3}}},
        BadInput{"numbers_out_of_range",
            {{"gameSaves", {{"livesCount", -3}, {"hintsCount", -1}, {"tutorialState", 99}, {"levelIndex", -5}, {"dayTimestamp", 3000000000}}},
             {"settingsSaves", {{"theme", 9}, {"textSize", -1}}}},
            {"settingsSaves.theme 9 is outside 0 to 2 (now 2)", "settingsSaves.textSize -1 is outside 0 to 2 (now 0)",
             "gameSaves.tutorialState 99 is outside 0 to 14 (now 14)", "gameSaves.levelIndex -5 is outside 0 to 1000000000 (now 0)",
             "gameSaves.hintsCount -1 is outside 0 to 99999 (now 0)", "gameSaves.dayTimestamp 3000000000 is outside 0 to 2147483647 (now 2147483647)",
             "gameSaves.livesCount -3 is outside 0 to 999 (now 0)"},
            {{"/gameSaves/livesCount", 0}, {"/gameSaves/hintsCount", 0}, {"/gameSaves/tutorialState", 14}, {"/gameSaves/levelIndex", 0},
             {"/settingsSaves/theme", 2}, {"/settingsSaves/textSize", 0}}},
        BadInput{"numbers_too_large", {{"gameSaves", {{"livesCount", 1e9}, {"levelIndex", 1e12}}}, {"statisticsSaves", {{"averageTime", 1e300}}}},
            {"gameSaves.levelIndex 1000000000000.0 is outside 0 to 1000000000 (now 1000000000)",
             "gameSaves.livesCount 1000000000.0 is outside 0 to 999 (now 999)", "statisticsSaves.averageTime 1e+300 is outside 0 to 3.4028234663852886e+38 (now 3.4028234663852886e+38)"},
            {{"/gameSaves/livesCount", 999}, {"/gameSaves/levelIndex", 1000000000}}},
        BadInput{"members_of_the_wrong_kind",
            {{"gameSaves", {{"levelIndex", "abc"}, {"livesCount", 2.5}, {"freeReviveUsed", 1}, {"tutorialState", true}}},
             {"gameplaySaves", {{"time", "x"}, {"cellsStates", {{"0", 1}}}}}, {"settingsSaves", {{"muteSound", nullptr}, {"reduceMotion", "on"}}}},
            {"settingsSaves.muteSound is missing (now true)", "settingsSaves.reduceMotion is not true or false (now false)", "gameSaves.tutorialState is not a whole number (now 0)",
             "gameSaves.levelIndex is not a whole number (now 0)", "gameSaves.livesCount is not a whole number (now 5)",
             "gameSaves.freeReviveUsed is not true or false (now false)", "gameplaySaves.time is not a number (now 0",
             "gameplaySaves.cellsStates is not a list (now [])"},
            {{"/gameSaves/livesCount", 5}, {"/gameSaves/hintsCount", 4}, {"/settingsSaves/muteSound", true}}},
        BadInput{"list_entries",
            {{"gameSaves", {{"failedLevels", {"a", 5, "b"}}, {"avatarsStates", {{{"id", "x"}, {"value", 2}}, {{"value", 1}}, 7}}}},
             {"gameplaySaves", {{"cellsStates", {1, 2, -1, "x", 0}}}}},
            {"gameSaves.failedLevels[1] is not a text (left out)", "gameSaves.avatarsStates[1] is not an avatar's state (left out)",
             "gameSaves.avatarsStates[2] is not an avatar's state (left out)", "gameplaySaves.cellsStates[1] 2 is outside 0 to 1 (now 1)",
             "gameplaySaves.cellsStates[2] -1 is outside 0 to 1 (now 0)", "gameplaySaves.cellsStates[3] is not a whole number (left out)"},
            {{"/gameSaves/failedLevels", {"a", "b"}}, {"/gameplaySaves/cellsStates", {1, 1, 0, 0}}}},
        BadInput{"challenge_entries",
            {{"challengeSaves", {{"dailyLevels", {{{"day", 20823}, {"solved", true}, {"levelName", "Daily/daily_002"}, {"mistakes", 0},
                                                  {"time", 1.5}, {"cellsStates", {1}}},
                                                 7,
                                                 {{"day", -4}, {"solved", false}, {"levelName", ""}, {"mistakes", 0}, {"time", 0}}}},
                                 {"eventLevels", {{{"week", 20822}, {"level", 5}, {"solved", true}, {"levelName", ""}, {"mistakes", 0},
                                                   {"time", 0}, {"cellsStates", nlohmann::json::array()}}}}}}},
            {"challengeSaves.dailyLevels[1] is not an object (left out)", "challengeSaves.dailyLevels[2].day -4 is outside 0 to 2147483647 (now 0)",
             "challengeSaves.dailyLevels[2].cellsStates is missing (now [])", "challengeSaves.eventLevels[0].level 5 is outside 0 to 4 (now 4)"},
            {{"/challengeSaves/dailyLevels/0/day", 20823}, {"/challengeSaves/dailyLevels/0/cellsStates", {1}},
             {"/challengeSaves/dailyLevels/1/day", 0}, {"/challengeSaves/eventLevels/0/level", 4}}},
        BadInput{"a_whole_number_with_a_fraction_part", {{"gameSaves", {{"hintsCount", 4.0}}}}, {}, {{"/gameSaves/hintsCount", 4}}}),
    CaseName());

TEST_F(SavesDataTest, ListsKeepTheirReadableEntriesInOrder)
{
    std::vector<std::string> problems;
    // The problems are collected but not compared, since the absent records and members would be
    // reported too. An avatar state without an id is dropped, not filled in.
    const SavesData saves = Parse(R"({"gameSaves":{"failedLevels":["a",5,"b"],"avatarsStates":[{"id":"x","value":2},{"value":1}]}})", &problems);
    EXPECT_THAT(saves.gameSaves.failedLevels, ElementsAre("a", "b"));
    EXPECT_THAT(saves.gameSaves.avatarsStates, ElementsAre(AvatarState("x", 2)));
}

TEST_F(SavesDataTest, DamagedTextsNeverBreakTheReader)
{
    SavesData saves;
    // The lists, nested objects and the fraction give the random edits varied structure to hit.
    saves.gameSaves.failedLevels = {"level_3", "level_9"};
    saves.gameSaves.avatarsStates = {{"video3", 2}};
    saves.gameplaySaves.cellsStates = {1, 0, 1};
    saves.statisticsSaves.averageTime = 12.5f;
    const std::string original = saves.ToJson();
    // Mostly characters that mean something in JSON: brackets, quotes, digits and the letters of
    // true, false and null. The last two are a control character and a byte that is never valid in
    // UTF-8.
    const std::string alphabet = "{}[]\",:0123456789.-+eE tfnaulrs\\\x01\xff";
    // The seed differs from run to run and is printed with a failure; putting that number here
    // repeats the same edits.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 3000; ++round) {
        std::string text = original;
        const int edits = 1 + static_cast<int>(random() % 4);
        // Erasing can empty the text, and the next line would then divide by a size of zero.
        for (int edit = 0; edit < edits && !text.empty(); ++edit) {
            const std::size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
            case 0: text[at] = c; break;
            case 1: text.insert(at, 1, c); break;
            // Removes one to eight characters; near the end of the text, erase stops at the last
            // one.
            default: text.erase(at, 1 + random() % 8); break;
            }
        }
        std::vector<std::string> problems;
        const SavesData read = SavesData::FromJson(text, problems);
        // Whatever was kept is a record that writes and reads back as itself.
        std::vector<std::string> again;
        // Damage may cost values, but the repaired record has to be stable: writing and reading it
        // again gives an equal record with no new problem. A repair that left a value out of range
        // would show up here.
        EXPECT_EQ(SavesData::FromJson(read.ToJson(), again), read) << text;
        EXPECT_THAT(again, IsEmpty()) << text;
        // One broken text is enough to look into, so the remaining rounds are skipped.
        if (HasFailure())
            return;
    }
}

} // namespace
