// The content check over small pools: each rule catches the fault it is for, and a
// clean set passes.
#include "ContentChecker.h"
#include "LevelMaker.h"
#include "LevelPlan.h"

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using nlohmann::json;

const char* const kQuotes[] = {
    "The readiness is all.",
    "Brevity is the soul of wit, they say.",
    "We are such stuff as dreams are made on.",
    "Love all, trust a few, do wrong to none.",
    "All that glisters is not gold, often have you heard that told.",
    "Uneasy lies the head that wears a crown.",
    "There is nothing either good or bad, but thinking makes it so.",
    "Neither a borrower nor a lender be.",
};

// The tutorial and one level on the main path, one daily level, one chapter of five events.
struct Pools {
    std::vector<GlyphicaLevel> mainPath;
    std::vector<GlyphicaLevel> daily;
    std::vector<GlyphicaLevel> events;
    std::string chapters;
};

Pools CleanPools()
{
    Pools pools;
    pools.mainPath.push_back(LevelMaker::TutorialLevel());
    std::size_t next = 0;
    const auto make = [&](const LevelPlan& plan, std::vector<GlyphicaLevel>& into) {
        LevelPlan easier = plan;
        easier.target = 6; // the short fixture quotations
        GlyphicaLevel level;
        std::string error;
        EXPECT_TRUE(LevelMaker::MakePlanned({kQuotes[next++], "William Shakespeare", "", "", 1}, easier, level, error))
            << error;
        into.push_back(level);
    };
    make(LevelPlan::MainPath(2), pools.mainPath);
    make(LevelPlan::Daily(0), pools.daily);
    json names = json::array();
    for (int place = 0; place < LevelPlan::kChapterSize; ++place) {
        make(LevelPlan::Event(0, place), pools.events);
        names.push_back(pools.events.back().name);
    }
    pools.chapters = "\"chapters\": " + json::array({{{"theme", "Shakespeare"}, {"levels", names}}}).dump();
    return pools;
}

class ContentCheckerTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(_assets / "authors.txt") << "William Shakespeare | 1564 | 1616\nKarl Later | 1880 | 1950\n";
        std::string error;
        ASSERT_TRUE(_authors.Read((_assets / "authors.txt").string(), error)) << error;
    }

    ContentReport CheckAfter(const std::function<void(Pools&)>& change, ContentChecker::Sizes sizes = {2, 1, 5})
    {
        Pools pools = CleanPools();
        change(pools);
        std::string error;
        EXPECT_TRUE(LevelMaker::Write(pools.mainPath, _assets.path(), error)
                    && LevelMaker::WritePool(pools.daily, _assets.path(), "Daily", "", error)
                    && LevelMaker::WritePool(pools.events, _assets.path(), "Events", pools.chapters, error))
            << error;
        Engine::Runtime runtime; // the main index is a settings record of a run
        Engine::Resources::SetRoot(runtime, _assets.path());
        return ContentChecker::Check(_authors, sizes);
    }

    TempFolder _assets;
    AuthorList _authors;
};

TEST_F(ContentCheckerTest, CleanPoolsPassWithTheirCounts)
{
    const ContentReport report = CheckAfter([](Pools&) {});
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    ASSERT_EQ(report.pools.size(), 3u);
    EXPECT_EQ(report.pools[0].levels, 2);
    EXPECT_EQ(report.pools[1].levels, 1);
    EXPECT_EQ(report.pools[2].levels, 5);
}

TEST_F(ContentCheckerTest, EachRuleCatchesItsFault)
{
    struct Case {
        const char* fault;
        std::function<void(Pools&)> change;
        const char* problem;
    };
    const Case cases[] = {
        {"a quotation again, in other case and marks", [](Pools& p) { p.daily[0].quote = "the READINESS, is all!"; },
         "the quotation of main path 2 again"},
        {"an author who died too late", [](Pools& p) { p.events[1].author = "Karl Later"; },
         "author 'Karl Later' is not accepted"},
        {"an author not listed", [](Pools& p) { p.mainPath[1].author = "Anonymous"; }, "author 'Anonymous' is not accepted"},
        {"the tutorial changed", [](Pools& p) { p.mainPath[0].seed = 2; }, "level 1 is not the tutorial's grid"},
        {"a board too tall",
         [](Pools& p) {
             GlyphicaLevel& level = p.events[0];
             for (int row = level.rowsCount(); row <= LevelMaker::kMaxRows; ++row)
                 for (int j = 0; j < level.size; ++j) {
                     level.solution.emplace_back(" ");
                     level.puzzle.emplace_back(" ");
                 }
         },
         "does not fit the game's"},
        {"a letter no key types", [](Pools& p) { p.daily[0].quote += " Cafe\xC3\xA9"; }, "a letter that is not A to Z"},
        {"a jump in the curve",
         [](Pools& p) {
             std::string error;
             ASSERT_TRUE(LevelMaker::MakePlanned({"Some are born great, some achieve greatness, and some have "
                                                  "greatness thrust upon them.",
                                                  "William Shakespeare", "", "", 1},
                                                 LevelPlan::MainPath(206), p.mainPath[1], error))
                 << error;
             p.mainPath[1].name = "level_002";
         },
         "the difficulty figure jumps from"},
        {"a chapter without its theme", [](Pools& p) { p.chapters.replace(p.chapters.find("Shakespeare"), 11, ""); },
         "chapter 1 has no theme"},
        {"a chapter short of five",
         [](Pools& p) {
             p.events.pop_back();
             const auto last = p.chapters.rfind(",\"Events/");
             p.chapters.erase(last, p.chapters.find(']', last) - last);
         },
         "chapter 1 does not hold 5 levels"},
    };
    for (const Case& c : cases) {
        const ContentReport report = CheckAfter(c.change);
        std::string all;
        for (const std::string& problem : report.problems)
            all += problem + "\n";
        EXPECT_NE(all.find(c.problem), std::string::npos) << c.fault << ":\n" << all;
    }
}

TEST_F(ContentCheckerTest, APoolShortOfItsSizeIsAProblem)
{
    const ContentReport report = CheckAfter([](Pools&) {}, {2, 366, 5});
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0], "daily: 1 levels, fewer than 366");
}

// The levels as they ship, with the committed author list: a level that breaks a rule, or a
// pool short of its size, fails the suite and not only the tool.
TEST(ShippedContent, EveryPoolKeepsEveryRuleAtItsSize)
{
    const std::filesystem::path assets = GLYPHICA_ASSETS_DIR;
    AuthorList authors;
    std::string error;
    ASSERT_TRUE(authors.Read((assets / ".." / "tools" / "glyphica-levels" / "authors.txt").string(), error)) << error;
    ContentReport report;
    {
        Engine::Runtime runtime; // the main index is a settings record of a run
        Engine::Resources::SetRoot(runtime, assets);
        report = ContentChecker::Check(authors, ContentChecker::Sizes());
    }
    std::string all;
    for (const std::string& problem : report.problems)
        all += problem + "\n";
    EXPECT_TRUE(report.problems.empty()) << all;
    EXPECT_EQ(report.pools.size(), 3u);
}

TEST(AuthorList, AcceptsOnlyListedAuthorsDeadBeforeThePublicDomainYear)
{
    TempFolder folder;
    std::ofstream(folder / "authors.txt") << "# years\nAesop | -620 | -564\nLate Author | 1850 | 1930\n";
    AuthorList authors;
    std::string error;
    ASSERT_TRUE(authors.Read((folder / "authors.txt").string(), error)) << error;
    EXPECT_TRUE(authors.Accepts("Aesop"));
    EXPECT_FALSE(authors.Accepts("Late Author"));
    EXPECT_FALSE(authors.Accepts("aesop"));
    for (const char* bad : {"Someone | 1900", "Someone | born | 1900", "Someone | 1900 | 1800", "Aesop | 1 | 2\nAesop | 1 | 2"}) {
        std::ofstream(folder / "bad.txt") << bad << "\n";
        AuthorList refused;
        EXPECT_FALSE(refused.Read((folder / "bad.txt").string(), error)) << bad;
        EXPECT_NE(error.find("bad.txt:"), std::string::npos) << error;
    }
}

} // namespace
