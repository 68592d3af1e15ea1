#include "game/puzzle/BoardTheme.h"

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// Each packaged theme names every colour once and nothing else, so no colour of a
// theme is left at another theme's value and no misspelt one is dropped quietly.
TEST(BoardThemeTest, ThePackagedThemesNameEveryColourAndReadCleanly)
{
    Engine::Runtime runtime;
    LogCapture log;
    BoardTheme& theme = BoardTheme::Instance();
    EXPECT_TRUE(BoardTheme::DoesInstanceExist());
    EXPECT_EQ(theme.colorsOf(), BoardTheme::kLightTheme) << "light until another is used";
    EXPECT_EQ(theme.accent, *Engine::Color::FromHex("#FFBD15"));
    const Engine::Color lightPaper = theme.paper;

    const auto colors = BoardTheme::ColorNames();
    const std::set<std::string> names(colors.begin(), colors.end());
    for (const char* name : {BoardTheme::kLightTheme, BoardTheme::kDarkTheme}) {
        SCOPED_TRACE(name);
        const auto text = Engine::Resources::LoadText(BoardTheme::ThemePath(name));
        ASSERT_TRUE(text);
        const nlohmann::json record = nlohmann::json::parse(*text);
        std::set<std::string> keys;
        for (auto entry = record.begin(); entry != record.end(); ++entry)
            keys.insert(entry.key());
        EXPECT_EQ(keys, names);
        EXPECT_TRUE(theme.UseColorsOf(name));
    }
    EXPECT_EQ(theme.colorsOf(), BoardTheme::kDarkTheme);
    EXPECT_NE(theme.paper, lightPaper);
    EXPECT_TRUE(log.lines().empty());
}

TEST(BoardThemeTest, UnreadableEntriesKeepTheirDefaultsWithOneLineEach)
{
    Engine::Runtime runtime;
    BoardTheme theme;
    const BoardTheme defaults;
    LogCapture log;
    from_json(nlohmann::json::parse(R"({"clueFontSize": -3, "boardTop": "tall", "cellLetterShare": 0.5, "font": 12})"), theme);
    EXPECT_EQ(theme.clueFontSize, defaults.clueFontSize);
    EXPECT_EQ(theme.boardTop, defaults.boardTop);
    EXPECT_FLOAT_EQ(theme.cellLetterShare, 0.5f);
    EXPECT_EQ(theme.font, defaults.font);
    EXPECT_EQ(theme.colorsOf(), BoardTheme::kLightTheme);
    EXPECT_EQ(log.lines().size(), 3u);
}

// A theme of the player's own making that is half written: what it gives is used,
// what it leaves out or garbles stays as shown, one line each; a theme that is not
// there changes nothing.
TEST(BoardThemeTest, AThemeFileWithBadColoursKeepsTheShownOnes)
{
    TempFolder assets;
    std::filesystem::create_directories(assets.path() / "Settings" / "Themes");
    std::ofstream(assets.path() / "Settings" / "Themes" / "Odd.json") << R"({"ink": "#102030", "paper": "warm", "accent": 7})";
    std::ofstream(assets.path() / "Settings" / "Themes" / "List.json") << "[1, 2]";
    Engine::Runtime runtime;
    Engine::Resources::SetRoot(runtime, assets.path());
    BoardTheme theme;
    theme.paper = *Engine::Color::FromHex("#F6F0E4");
    LogCapture log;
    EXPECT_TRUE(theme.UseColorsOf("Odd"));
    EXPECT_EQ(theme.ink, *Engine::Color::FromHex("#102030"));
    EXPECT_EQ(theme.paper, *Engine::Color::FromHex("#F6F0E4"));
    EXPECT_EQ(theme.colorsOf(), "Odd");
    EXPECT_EQ(log.lines().size(), BoardTheme::ColorNames().size() - 1) << "every colour but ink";

    for (const char* missing : {"Gone", "List"}) {
        SCOPED_TRACE(missing);
        LogCapture unread;
        EXPECT_FALSE(theme.UseColorsOf(missing));
        EXPECT_EQ(theme.colorsOf(), "Odd");
        EXPECT_EQ(theme.ink, *Engine::Color::FromHex("#102030"));
        EXPECT_EQ(unread.lines().size(), 1u);
    }
}

} // namespace
