#include "game/puzzle/model/LevelsLoader.h"

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/puzzle/model/LevelsData.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Five entries, so positions 0 to 4 are valid. "missing" has no level file, and the files of the
// last two are deliberately unusable.
constexpr const char* kIndex = R"({"_levelsList": {"levels": [
    {"id": "plain", "variants": []},
    {"id": "varied", "variants": [2, 5, 9]},
    {"id": "missing"},
    {"id": "broken"},
    {"id": "short"}
]}})";

// The name inside the text must not reach the record, whose name comes from the resource that was
// loaded.
std::string LevelText(const std::string& quote)
{
    return R"({"size": 2, "seed": 1, "quote": ")" + quote
        + R"(", "name": "ignored", "solution": ["A", "B"], "puzzle": ["0", "B"]})";
}

class LevelsLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::Resources::SetRoot(_runtime, _assets.path());
        std::filesystem::create_directories(_assets / "Settings");
        std::filesystem::create_directories(_assets / "Levels");
        Write("Settings/LevelsData.json", kIndex);
        Write("Levels/plain.json", LevelText("plain"));
        Write("Levels/varied.json", LevelText("varied"));
        Write("Levels/varied.5.json", LevelText("variant five"));
        Write("Levels/broken.json", R"({"size": 2, "solution": ["A", )");
        Write("Levels/short.json", R"({"size": 3, "solution": ["A"], "puzzle": ["0", "0", "0"]})");
        _loader.Initialize();
    }

    void Write(const std::string& path, const std::string& text) { std::ofstream(_assets / path) << text; }

    TempFolder _assets;
    Engine::Runtime _runtime;
    LevelsLoader _loader;
};

TEST_F(LevelsLoaderTest, CountsTheIndexAndIgnoresLaterInitializations)
{
    EXPECT_EQ(_loader.levelsCount(), 5);
    // The index on disk is now empty, so a count that stays at five shows that the second call did
    // not read it again.
    Write("Settings/LevelsData.json", R"({"_levelsList": {"levels": []}})");
    _loader.Initialize();
    EXPECT_EQ(_loader.levelsCount(), 5);

    LevelsLoader fresh;
    EXPECT_EQ(fresh.levelsCount(), 0) << "nothing before Initialize";
}

TEST_F(LevelsLoaderTest, PositionsOutsideTheIndexGiveNoneSilently)
{
    LogCapture log;
    EXPECT_FALSE(_loader.LevelDataForLevelWithIndex(-1, -1));
    EXPECT_FALSE(_loader.LevelDataForLevelWithIndex(5, -1));
    EXPECT_THAT(log.lines(), IsEmpty());
}

// A variant of -1 picks the plain file. Other numbers wrap around the list: 7 and 4 both leave 1
// when divided by 3, and entry 1 of [2, 5, 9] is 5.
TEST_F(LevelsLoaderTest, VariantsPickTheResource)
{
    struct Case {
        int index;
        int variant;
        const char* name;
        const char* quote;
    };
    for (const Case& c : {Case{0, -1, "plain", "plain"}, Case{1, -1, "varied", "varied"},
                          Case{1, 7, "varied.5", "variant five"}, Case{1, 4, "varied.5", "variant five"}}) {
        const auto level = _loader.LevelDataForLevelWithIndex(c.index, c.variant);
        ASSERT_TRUE(level) << c.index << " " << c.variant;
        EXPECT_EQ(level->name, c.name);
        EXPECT_EQ(level->quote, c.quote);
    }
}

TEST_F(LevelsLoaderTest, VariantOfALevelWithoutVariantsIsAnError)
{
    LogCapture log;
    // Zero is a real variant request, unlike -1, and this level's list has nothing to choose from.
    EXPECT_FALSE(_loader.LevelDataForLevelWithIndex(0, 0));
    EXPECT_THAT(log.Errors(), ElementsAre("[Error] [LevelsLoader] ERROR!!! variants are empty"));
}

TEST_F(LevelsLoaderTest, MissingVariantFileGivesNoneSilently)
{
    LogCapture log;
    EXPECT_FALSE(_loader.LevelDataForLevelWithIndex(1, 0)); // varied.2 is not packaged
    EXPECT_FALSE(_loader.LevelDataForLevelWithIndex(2, -1));
    EXPECT_FALSE(_loader.LevelDataForLevelWithName("nowhere"));
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(LevelsLoaderTest, UnreadableFilesGiveNoneWithOneLineNamingTheFile)
{
    struct Case {
        int index;
        const char* file;
        const char* reason;
    };
    for (const Case& c : {Case{3, "Levels/broken.json", "not valid JSON"},
                          Case{4, "Levels/short.json", "'solution' has 1 entries for 3 cells"}}) {
        // A new capture for each case, so the single line counted belongs to that file.
        LogCapture log;
        EXPECT_FALSE(_loader.LevelDataForLevelWithIndex(c.index, -1));
        ASSERT_EQ(log.lines().size(), 1u) << c.file;
        EXPECT_EQ(log.lines()[0].level, Engine::LogLevel::Error);
        EXPECT_THAT(log.lines()[0].text, HasSubstr(std::string("'") + c.file + "'"));
        EXPECT_THAT(log.lines()[0].text, HasSubstr(c.reason));
    }
}

TEST_F(LevelsLoaderTest, NamesThatLeaveTheFolderAreRefused)
{
    // The file does exist above the Levels folder, so getting none, with an error, comes from
    // refusing the name. A name that is merely absent logs nothing.
    Write("outside.json", LevelText("outside"));
    LogCapture log;
    EXPECT_FALSE(_loader.LevelDataForLevelWithName("../outside"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Callers may change the record they receive, since the next request for the same level does not
// see the change.
TEST_F(LevelsLoaderTest, EveryCallHandsOutAFreshRecord)
{
    auto first = _loader.LevelDataForLevelWithName("plain");
    ASSERT_TRUE(first);
    first->quote = "changed";
    const auto second = _loader.LevelDataForLevelWithName("plain");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->quote, "plain");
}

TEST_F(LevelsLoaderTest, SharedInstanceLivesInTheScene)
{
    Engine::Runtime runtime;
    Engine::Resources::SetRoot(runtime, _assets.path());
    LevelsLoader* shared = LevelsLoader::Instance();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(LevelsLoader::Instance(), shared);
    EXPECT_EQ(shared->levelsCount(), 0);
    shared->Initialize();
    EXPECT_EQ(shared->levelsCount(), 5);
}

TEST_F(LevelsLoaderTest, APoolReadsItsOwnIndexAndLevelsInItsFolder)
{
    std::filesystem::create_directories(_assets / "Levels" / "Daily");
    Write("Levels/Daily/index.json", R"({"levels": [{"id": "Daily/day_1", "variants": []}], "startsOn": "Monday"})");
    Write("Levels/Daily/day_1.json", LevelText("first day"));
    LevelsLoader daily;
    daily.InitializePool("Daily");
    daily.Initialize(); // the pool stays
    ASSERT_EQ(daily.levelsCount(), 1);
    const auto level = daily.LevelDataForLevelWithIndex(0, -1);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "Daily/day_1");
    EXPECT_EQ(level->quote, "first day");
    EXPECT_EQ(_loader.levelsCount(), 5) << "the main path keeps its own index";
}

TEST_F(LevelsLoaderTest, AMissingPoolIsEmptySilentlyAndAnUnreadableOneWithOneLine)
{
    {
        LogCapture log;
        LevelsLoader missing;
        missing.InitializePool("Nowhere");
        EXPECT_EQ(missing.levelsCount(), 0);
        EXPECT_THAT(log.lines(), IsEmpty());
    }
    std::filesystem::create_directories(_assets / "Levels" / "Events");
    for (const char* text : {R"({"levels": [{"id": "Events/a"}, )", R"({"levels": {"id": "Events/a"}})"}) {
        Write("Levels/Events/index.json", text);
        LogCapture log;
        LevelsLoader broken;
        broken.InitializePool("Events");
        EXPECT_EQ(broken.levelsCount(), 0) << text;
        ASSERT_EQ(log.Errors().size(), 1u) << text;
        EXPECT_THAT(log.Errors()[0], HasSubstr("'Levels/Events/index.json'"));
    }
}

TEST(LevelsData, MissingRecordGivesAnEmptyIndexWithAWarning)
{
    TempFolder empty;
    Engine::Runtime runtime;
    Engine::Resources::SetRoot(runtime, empty.path());
    LogCapture log;
    LevelsLoader loader;
    loader.Initialize();
    EXPECT_EQ(loader.levelsCount(), 0);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
}

} // namespace
