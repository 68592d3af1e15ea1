/*
 * Checks the record of the level in progress: its mistakes, its time and one state per cell.
 * Setting up a level fills the record, clearing returns it to its defaults, and the repair pass
 * drops a level that could not be resumed. Whether a level is in progress rests on its name alone,
 * so a blank name means none.
 */
#include "game/progress/GameplaySaves.h"

#include "ProgressTestBase.h"

#include <gmock/gmock.h>

namespace {

class GameplaySavesTest : public ProgressTestBase {};

TEST_F(GameplaySavesTest, IncrementMistakesStaysFromOneToTheLimit)
{
    struct Case {
        std::int32_t before, value, after;
        bool raised;
    };
    // A change is taken only if the result lies from 1 to 3; otherwise nothing changes and no
    // event is raised. So 1 - 1 stays at 1, 3 + 1 stays at 3, and 2 + 0 still raises.
    for (const Case c : {Case{0, 1, 1, true}, Case{1, -1, 1, false}, Case{3, -1, 2, true}, Case{0, -1, 0, false}, Case{2, 0, 2, true},
             Case{2, 1, 3, true}, Case{3, 1, 3, false}, Case{INT32_MAX, 1, INT32_MAX, false}}) {
        GameplaySaves saves;
        saves.mistakes = c.before;
        const auto raises = CountRaises(GameplaySaves::OnMistakesCountChanged);
        saves.IncrementMistakes(c.value);
        EXPECT_EQ(saves.mistakes, c.after) << c.before << " + " << c.value;
        EXPECT_EQ(*raises, c.raised ? 1 : 0) << c.before << " + " << c.value;
    }
}

TEST_F(GameplaySavesTest, SetupStartsALevelAndClearEndsIt)
{
    GameplaySaves saves;
    saves.mistakes = 2;
    saves.time = 12.5f;
    const auto raises = CountRaises(GameplaySaves::OnMistakesCountChanged);
    saves.SetupLevelData(Level("level_7", 4));
    EXPECT_TRUE(saves.started());
    EXPECT_EQ(saves.levelName, "level_7");
    EXPECT_EQ(saves.mistakes, 0);
    EXPECT_EQ(saves.time, 0.0f);
    EXPECT_THAT(saves.cellsStates, testing::ElementsAre(0, 0, 0, 0));
    // Setup resets the mistakes from 2 to 0 without an event, whereas clearing raises it once.
    EXPECT_EQ(*raises, 0);

    saves.ClearLevelData();
    EXPECT_FALSE(saves.started());
    EXPECT_EQ(saves, GameplaySaves());
    EXPECT_EQ(*raises, 1);
}

TEST_F(GameplaySavesTest, RepairDropsALevelWithoutCellStates)
{
    struct Case {
        const char* levelName;
        std::vector<std::int32_t> cells;
        bool kept;
    };
    // A named level without cell states is dropped whole, mistakes included; with a blank name the
    // record is left untouched.
    for (const Case& c : {Case{"level_3", {}, false}, Case{"level_3", {0, 1}, true}, Case{"   ", {}, true}, Case{"", {}, true}}) {
        GameplaySaves saves;
        saves.levelName = c.levelName;
        saves.cellsStates = c.cells;
        saves.mistakes = 1;
        const GameplaySaves before = saves;
        saves.Validate();
        if (c.kept) {
            EXPECT_EQ(saves, before) << '"' << c.levelName << '"';
        } else {
            EXPECT_EQ(saves, GameplaySaves()) << '"' << c.levelName << '"';
        }
    }
}

TEST_F(GameplaySavesTest, BlankNamesAreNoLevelInProgress)
{
    GameplaySaves saves;
    for (const char* blank : {"", " ", "\t\n "}) {
        saves.levelName = blank;
        EXPECT_FALSE(saves.started()) << '"' << blank << '"';
    }
    saves.levelName = " a ";
    EXPECT_TRUE(saves.started());
}

} // namespace
