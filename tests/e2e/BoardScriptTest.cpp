/*
 * Runs the headless driver on one board, chosen with --board, and checks the JSON states its
 * script dumps. Each run gets a fresh TempFolder, so no save passes from one run to another, and
 * whatever a player should already have must be stored there before the driver starts. The tests
 * that read dumps first assert the exit code and the number of dumps, because everything after
 * that indexes into them.
 */
#include "engine/PreferenceStore.h"
#include "game/progress/SavesData.h"
#include "game/progress/SavesManager.h"
#include "support/DriverProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A player past the tutorial, so wrong letters count as mistakes.
void StoreReturningPlayer(const TempFolder& data)
{
    // The driver is another process and sees only what is on disk, so the save has to be written
    // out with Save before RunDriver is called.
    SavesData returning;
    returning.gameSaves.tutorialState = TutorialState::Completed;
    auto store = Engine::PreferenceStore::Open(data / Engine::PreferenceStore::kFileName);
    store->SetString(SavesManager::SAVE_DATA_KEY, returning.ToJson());
    ASSERT_TRUE(store->Save());
}

// Keeps the order of the dump and passes over events without a "board" entry, so callers can
// compare the whole sequence exactly.
std::vector<std::string> BoardEvents(const nlohmann::json& dump)
{
    std::vector<std::string> names;
    for (const auto& event : dump["events"])
        if (event.contains("board"))
            names.push_back(event["board"]);
    return names;
}

// Level 1 is H E L L O / W O R L D with W, L and D given.
TEST(BoardScript, TheFirstLevelIsPlayedToTheEndThroughTheKeyboard)
{
    TempFolder data;
    StoreReturningPlayer(data);
    const DriverRun run = RunDriver(data.path(), "wait 1\ndump\ntype E\nwait 1\ntype HELLOOR\ndump\n", {"--board", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u);

    const nlohmann::json& start = dumps[0]["board"];
    ASSERT_EQ(start["cells"].size(), 10u);
    EXPECT_EQ(start["activeCell"], 0);
    EXPECT_EQ(start["cells"][0]["selected"], true);
    EXPECT_EQ(start["cells"][5]["text"], "W");
    EXPECT_EQ(start["cells"][5]["solved"], true);
    EXPECT_EQ(start["cells"][0]["locked"], nlohmann::json::array());
    ASSERT_EQ(start["columnClues"].size(), 5u);
    ASSERT_EQ(start["rowClues"].size(), 2u);
    // Row 1 needs only its O and R; W, L and D are given.
    for (const auto& entry : start["rowClues"][1]["letters"]) {
        const std::string letter = entry["letter"];
        EXPECT_EQ(entry["needed"], letter == "O" || letter == "R") << letter;
        EXPECT_EQ(entry["hidden"], false);
    }
    // W and D occur in the level but only as given cells, so their keys are off like those of Q
    // and Z. L stays on: the one in row 1 is given, but row 0 still needs two.
    const std::vector<std::string> disabled = start["disabledKeys"];
    for (const char* key : {"W", "D", "Q", "Z"})
        EXPECT_NE(std::find(disabled.begin(), disabled.end(), key), disabled.end()) << key;
    for (const char* key : {"H", "E", "L", "O", "R"})
        EXPECT_EQ(std::find(disabled.begin(), disabled.end(), key), disabled.end()) << key;
    EXPECT_EQ(start["lockedKeys"], nlohmann::json::array());

    const nlohmann::json& end = dumps[1];
    // E in cell 0 is the mistake; the seven letters of HELLOOR then fill cells 0 to 4, 6 and 7,
    // one smile each.
    EXPECT_EQ(BoardEvents(end), (std::vector<std::string>{"mistake", "smile", "smile", "smile", "smile", "smile",
                                                          "smile", "smile", "levelSolved"}));
    EXPECT_NEAR(end["events"].back()["seconds"].get<double>(), 1.15, 1e-5);
    EXPECT_EQ(end["board"]["activeCell"], -1);
    for (const auto& cell : end["board"]["cells"]) {
        EXPECT_EQ(cell["solved"], true);
        EXPECT_EQ(cell["selected"], false);
    }
    EXPECT_EQ(end["saves"]["gameplaySaves"]["mistakes"], 1);
    // Only cells solved by typing are stored as 1. The given cells 5, 8 and 9 stay 0, although the
    // dump above shows them as solved.
    EXPECT_EQ(end["saves"]["gameplaySaves"]["cellsStates"], (nlohmann::json{1, 1, 1, 1, 1, 0, 1, 1, 0, 0}));
}

TEST(BoardScript, TapsAndArrowsMoveTheActiveCellOverOpenCellsOnly)
{
    TempFolder data;
    const DriverRun run =
        RunDriver(data.path(), "wait 1\ntap Cell 6\ndump\nkey left\ndump\nkey right\nkey right\ndump\ntap Cell 5\ndump\n",
                  {"--board", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0]["board"]["activeCell"], 6);
    EXPECT_EQ(dumps[1]["board"]["activeCell"], 4) << "cell 5 is given";
    // Two steps right from cell 4 pass over the given cell 5: 4 to 6, then 6 to 7.
    EXPECT_EQ(dumps[2]["board"]["activeCell"], 7);
    EXPECT_EQ(dumps[3]["board"]["activeCell"], 7) << "a given cell takes no taps";
    EXPECT_EQ(dumps[3]["board"]["cells"][7]["selected"], true);
    // With five columns, cell 7 lies in row 7 / 5 = 1 and column 7 % 5 = 2, so these are the clues
    // that light up.
    EXPECT_EQ(dumps[3]["board"]["columnClues"][2]["highlighted"], true);
    EXPECT_EQ(dumps[3]["board"]["rowClues"][1]["highlighted"], true);
}

TEST(BoardScript, ALevelThatDoesNotExistIsRefusedInOneLine)
{
    // Levels count from 1, so 0 is too low, 100000 too high and "two" no number. Exit status 2
    // without a dump shows that the script never ran.
    for (const char* level : {"0", "100000", "two"}) {
        SCOPED_TRACE(level);
        TempFolder data;
        const DriverRun run = RunDriver(data.path(), "dump\n", {"--board", level});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.Dumps().empty());
        EXPECT_NE(run.err.find("--board"), std::string::npos) << run.err;
    }
}

} // namespace
