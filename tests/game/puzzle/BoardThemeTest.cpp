/*
 * Checks how the board's colours, sizes and font are read from JSON: the packaged record must load
 * without a log line, while a bad entry costs one line and leaves that member's default. Each log
 * capture starts before the reading it watches.
 */
#include "game/puzzle/BoardTheme.h"

#include "engine/Runtime.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(BoardThemeTest, ThePackagedRecordReadsCleanlyAndKeepsTheAccent)
{
    Engine::Runtime runtime;
    LogCapture log;
    const BoardTheme& theme = BoardTheme::Instance();
    EXPECT_TRUE(BoardTheme::DoesInstanceExist());
    EXPECT_EQ(theme.accent, *Engine::Color::FromHex("#FFBD15"));
    EXPECT_EQ(theme.cellSelection, theme.accent);
    EXPECT_TRUE(log.lines().empty());
}

TEST(BoardThemeTest, UnreadableEntriesKeepTheirDefaultsWithOneLineEach)
{
    LogCapture log;
    BoardTheme theme;
    const BoardTheme defaults;
    // Five entries are refused: a word that is no colour, a number as a colour, a negative font
    // size, text as a number and a number as a font name. The ink and cellLetterShare entries
    // between them must still be taken.
    from_json(nlohmann::json::parse(R"({
        "ink": "#102030",
        "paper": "warm",
        "accent": 7,
        "clueFontSize": -3,
        "boardTop": "tall",
        "cellLetterShare": 0.5,
        "font": 12
    })"),
              theme);
    EXPECT_EQ(theme.ink, *Engine::Color::FromHex("#102030"));
    EXPECT_EQ(theme.paper, defaults.paper);
    EXPECT_EQ(theme.accent, defaults.accent);
    EXPECT_EQ(theme.clueFontSize, defaults.clueFontSize);
    EXPECT_EQ(theme.boardTop, defaults.boardTop);
    EXPECT_FLOAT_EQ(theme.cellLetterShare, 0.5f);
    EXPECT_EQ(theme.font, defaults.font);
    EXPECT_EQ(log.lines().size(), 5u);
}

TEST(BoardThemeTest, ARecordThatIsNotAnObjectLeavesTheDefaultLook)
{
    LogCapture log;
    BoardTheme theme;
    from_json(nlohmann::json::parse("[1, 2]"), theme);
    EXPECT_EQ(theme.accent, BoardTheme().accent);
    // The whole record is refused at once, so there is one line rather than one per member.
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
