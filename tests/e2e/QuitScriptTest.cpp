#include "engine/PreferenceStore.h"
#include "game/progress/SavesManager.h"
#include "support/DriverProcess.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

using Engine::PreferenceStore;
using Json = nlohmann::json;

// The gameplay save's cell states as the data folder's store holds them.
std::vector<int> StoredCells(const TempFolder& data)
{
    auto store = PreferenceStore::Open(data / PreferenceStore::kFileName);
    const Json saves = Json::parse(store->GetString(SavesManager::SAVE_DATA_KEY, "{}"), nullptr, false);
    if (!saves.is_object() || !saves.contains("gameplaySaves"))
        return {};
    return saves["gameplaySaves"]["cellsStates"].get<std::vector<int>>();
}

std::vector<int> CellsOf(const Json& record)
{
    return record.is_object() ? record["gameplaySaves"]["cellsStates"].get<std::vector<int>>() : std::vector<int>();
}

int SolvedCount(const std::vector<int>& cells) { return static_cast<int>(std::count(cells.begin(), cells.end(), 1)); }

// The answers of a shipped level, cell by cell.
std::vector<std::string> Answers(int levelNumber)
{
    char name[32];
    std::snprintf(name, sizeof name, "level_%03d.json", levelNumber);
    std::ifstream in(std::filesystem::path(GLYPHICA_ASSETS_DIR) / "Levels" / name);
    return Json::parse(in)["solution"].get<std::vector<std::string>>();
}

bool AnythingMovedAside(const TempFolder& data)
{
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        if (entry.path().filename().string().find("unreadable") != std::string::npos)
            return true;
    return false;
}

TEST(QuitScript, TheEndOfTheScriptSavesWhatWasPlayed)
{
    TempFolder data;
    const DriverRun run = RunDriver(data.path(), "wait 0.5\ntype H\ndump\n", {"--board", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json dump = run.Dumps().back();
    ASSERT_EQ(SolvedCount(CellsOf(dump["saves"])), 1);
    EXPECT_EQ(SolvedCount(CellsOf(dump["stored"])), 0) << "typing alone does not write";
    EXPECT_EQ(StoredCells(data), CellsOf(dump["saves"]));
}

TEST(QuitScript, EveryQuitSignalSavesWhatWasPlayed)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        TempFolder data;
        DriverSession game(data.path(), {"--board", "1"});
        ASSERT_TRUE(game.started());
        game.Send("wait 0.5\ntype HE\ndump\n");
        const auto dump = game.ReadDump();
        ASSERT_TRUE(dump) << signal;
        ASSERT_EQ(SolvedCount(CellsOf((*dump)["saves"])), 2) << signal;
        // The game is waiting for its next line when the signal comes.
        game.Signal(signal);
        EXPECT_EQ(game.Finish(), 0) << signal << game.err();
        EXPECT_EQ(StoredCells(data), CellsOf((*dump)["saves"])) << signal;
    }
}

TEST(QuitScript, TheDumpShowsTheRecordInItsOwnOrderAndWhatWasStored)
{
    TempFolder data;
    const DriverRun run = RunDriver(data.path(), "wait 0.5\ntype H\ndump\nfocus lost\ndump\n", {"--board", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_NE(dumps[0]["saves"], dumps[0]["stored"]) << "played, not yet written";
    EXPECT_EQ(dumps[1]["saves"], dumps[1]["stored"]) << "focus lost writes it";
    // The members in the record's own order, as the save text has them.
    const auto at = run.out.rfind("\"saves\":");
    ASSERT_NE(at, std::string::npos);
    const std::string saves = run.out.substr(at);
    EXPECT_LT(saves.find("\"settingsSaves\""), saves.find("\"gameSaves\""));
    EXPECT_LT(saves.find("\"gameSaves\""), saves.find("\"gameplaySaves\""));
    EXPECT_LT(saves.find("\"tutorialState\""), saves.find("\"levelIndex\""));
    EXPECT_LT(saves.find("\"levelName\""), saves.find("\"cellsStates\""));
}

// A game that plays and saves, killed at moments chosen by a seeded draw while it is busy:
// every cell that a dump showed as stored is in the store afterwards, and after a quit
// signal so is every cell that was played. No run ever finds its store damaged.
TEST(QuitScript, KilledAtAnyMomentItKeepsWhatItStored)
{
    constexpr int kLevel = 100;
    const std::vector<std::string> answers = Answers(kLevel);
    std::mt19937 draw(20240611);
    TempFolder data;
    for (const int signal : {SIGKILL, SIGTERM, SIGINT, SIGHUP, SIGKILL, SIGTERM, SIGINT, SIGHUP}) {
        DriverSession game(data.path(), {"--board", std::to_string(kLevel)});
        ASSERT_TRUE(game.started());
        const int rounds = std::uniform_int_distribution<int>(1, 10)(draw);
        std::vector<Json> dumps;
        game.Send("dump\n");
        for (int round = 0;; ++round) {
            const auto dump = game.ReadDump();
            ASSERT_TRUE(dump) << game.Finish() << game.err();
            dumps.push_back(*dump);
            const int active = (*dump)["board"]["activeCell"];
            ASSERT_GE(active, 0) << "the level has more open cells than rounds";
            // Each round types the active cell's answer and has the game write its record.
            game.Send("type " + answers[static_cast<std::size_t>(active)] + "\nfocus lost\nfocus gained\ndump\n");
            if (round == rounds) {
                game.Signal(signal); // lands wherever the game is in that round
                break;
            }
        }
        const int status = game.Finish();
        EXPECT_EQ(status, signal == SIGKILL ? -SIGKILL : 0) << game.err();
        while (const auto dump = game.ReadDump())
            dumps.push_back(*dump);

        const std::vector<int> stored = StoredCells(data);
        for (const Json& dump : dumps) {
            const std::vector<int> acknowledged = CellsOf(dump["stored"]);
            const std::vector<int> played = CellsOf(dump["saves"]);
            for (std::size_t k = 0; k < played.size(); ++k) {
                const bool kept = k < stored.size() && stored[k] == 1;
                if (k < acknowledged.size() && acknowledged[k] == 1) {
                    EXPECT_TRUE(kept) << "stored cell " << k << " lost, signal " << signal;
                }
                if (signal != SIGKILL && played[k] == 1) {
                    EXPECT_TRUE(kept) << "played cell " << k << " lost, signal " << signal;
                }
            }
        }
        LogCapture log;
        PreferenceStore::Open(data / PreferenceStore::kFileName);
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        EXPECT_FALSE(AnythingMovedAside(data));
    }
}

} // namespace
