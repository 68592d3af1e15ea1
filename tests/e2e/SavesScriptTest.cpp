/*
 * Each test prepares a data folder, lets the game run on it from a script, and then compares the
 * views it has of the player's save. In a dump, "saves" is the record the game plays with and
 * "stored" is what has been written, while PreferenceStore reads the folder itself. Records get
 * there either as raw text through StoreSave or as an edit given to DrivenGame::PastTheTutorial. A
 * test opens the store on its own account only before the game starts or after it has ended. The
 * error log counts as a result too: repairs and faults are checked there, some of them by how
 * often they are told.
 */
#include "engine/PreferenceStore.h"
#include "game/progress/SavesData.h"
#include "game/progress/SavesManager.h"
#include "game/wiring/ProjectContext.h"
#include "platform/DesktopAmplitudeClient.h"
#include "support/DrivenGame.h"
#include "support/DriverProcess.h"
#include "support/LogCapture.h"
#include "support/ModeGuard.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

namespace {

using Engine::PreferenceStore;

std::filesystem::path PreferencesIn(const TempFolder& data) { return data / PreferenceStore::kFileName; }
std::filesystem::path PreferencesIn(const SmallDisk& disk) { return disk.path() / PreferenceStore::kFileName; }

// The text is stored without being parsed, so a broken record can be planted as easily as a good
// one. A failed ASSERT_TRUE leaves only this helper: the test is marked as failed, but its caller
// carries on.
void StoreSave(const TempFolder& data, const std::string& text)
{
    auto store = PreferenceStore::Open(PreferencesIn(data));
    store->SetString(SavesManager::SAVE_DATA_KEY, text);
    ASSERT_TRUE(store->Save());
}

// Matches are counted without overlap, because the search resumes behind the whole match: "aa" is
// found twice in "aaaa". The part must not be empty, or the search would stay where it is and the
// loop would not end.
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Takes the last dump, so a script may dump earlier states without disturbing the check. A run
// without dumps gives a null value instead of reaching for the back of an empty list.
nlohmann::json SavesDumped(const DriverRun& run)
{
    const auto dumps = run.Dumps();
    return dumps.empty() ? nlohmann::json() : dumps.back()["saves"];
}

TEST(SavesScript, FirstStartDumpsAndStoresABrandNewSave)
{
    TempFolder data;
    const DriverRun run = RunDriver(data.path(), "wait 0.1\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json saves = SavesDumped(run);
    EXPECT_EQ(saves["settingsSaves"]["muteSound"], true);
    EXPECT_EQ(saves["gameSaves"]["hintsCount"], 3);
    EXPECT_EQ(saves["gameSaves"]["livesCount"], 5);
    EXPECT_EQ(saves["gameSaves"]["lastUserIQLevel"], 100);

    // What was dumped is what reached the disk.
    auto store = PreferenceStore::Open(PreferencesIn(data));
    // Both sides are compared as parsed JSON, so spacing and the order of members in the stored
    // text make no difference.
    EXPECT_EQ(nlohmann::json::parse(store->GetString(SavesManager::SAVE_DATA_KEY)), saves);
}

TEST(SavesScript, AReturningPlayerKeepsTheirProgress)
{
    TempFolder data;
    SavesData returning;
    returning.gameSaves.tutorialState = TutorialState::Completed;
    returning.gameSaves.levelIndex = 41;
    returning.gameSaves.hintsCount = 12;
    returning.statisticsSaves.levelsCompleted = 41;
    StoreSave(data, returning.ToJson());

    const DriverRun run = RunDriver(data.path(), "wait 0.1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json saves = SavesDumped(run);
    EXPECT_EQ(saves["gameSaves"]["levelIndex"], 41);
    EXPECT_EQ(saves["gameSaves"]["hintsCount"], 12);
    EXPECT_EQ(saves["statisticsSaves"]["levelsCompleted"], 41);
    // A first start dumps true here, so false shows that the values for a new player were not laid
    // over the stored record.
    EXPECT_EQ(saves["settingsSaves"]["muteSound"], false);
}

TEST(SavesScript, AnUnreadableSaveIsLoggedKeptAndReplaced)
{
    TempFolder data;
    // Both closing braces are missing, as in a text cut short, so it does not parse although the
    // values in it are within range.
    const std::string broken = R"({"gameSaves":{"tutorialState":14,"levelIndex":41)";
    StoreSave(data, broken);

    const DriverRun run = RunDriver(data.path(), "wait 0.1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("[Error] SaveData could not be read as stored"), std::string::npos) << run.err;
    // Three hints are what a brand new save has: nothing of the broken text is played with.
    EXPECT_EQ(SavesDumped(run)["gameSaves"]["hintsCount"], 3);

    const auto at = run.err.find(SavesManager::UNREADABLE_SAVE_KEY_PREFIX);
    ASSERT_NE(at, std::string::npos) << run.err;
    // The full key is known only from the log, where it stands in single quotes: it runs from the
    // prefix to the next quote. The broken text must be found under it unchanged, byte for byte.
    const std::string asideKey = run.err.substr(at, run.err.find('\'', at) - at);
    auto store = PreferenceStore::Open(PreferencesIn(data));
    EXPECT_EQ(store->GetString(asideKey), broken);
}

TEST(SavesScript, ASaveStoredAsAnIntegerOrABlobIsKeptAsideAndLogged)
{
    struct Case {
        const char* value; // as SQL
        std::string kept;
    };
    // The value goes into the statement as it stands, without quotes of its own, so 41 is an
    // integer literal and x'...' a blob. The second member is the text that GetString must give
    // for the copy kept aside.
    for (const Case& c : {Case{"41", "41"}, Case{"x'7B2267616D6553617665'", "{\"gameSave"}}) {
        TempFolder data;
        // Creates the row that the UPDATE below changes. An UPDATE that matches no row still
        // returns SQLITE_OK, so without this line the game would simply make a first start.
        StoreSave(data, "placeholder");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(PreferencesIn(data).string().c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("UPDATE prefs SET value = ") + c.value + " WHERE key = 'SaveData'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // The connection is closed before the game opens the same database.
        sqlite3_close(db);

        const DriverRun run = RunDriver(data.path(), "wait 0.1\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("[Error] SaveData could not be read as stored"), std::string::npos) << run.err;
        const auto at = run.err.find(SavesManager::UNREADABLE_SAVE_KEY_PREFIX);
        ASSERT_NE(at, std::string::npos) << run.err;
        const std::string asideKey = run.err.substr(at, run.err.find('\'', at) - at);
        EXPECT_EQ(PreferenceStore::Open(PreferencesIn(data))->GetString(asideKey), c.kept) << c.value;
    }
}

// A store that can be read but not written (here a read-only folder): a returning player sees
// their level, plays on in memory, and what they played is saved once it can be written again.
TEST(SavesScript, AReadOnlyStoreShowsTheStoredLevelAndIsSavedOnceItCanBeWritten)
{
    TempFolder data;
    DrivenGame::PastTheTutorial(data, [](nlohmann::json& saves) { saves["gameSaves"]["levelIndex"] = 59; });
    // Declared outside the block so that the game outlives the guard: it starts while the folder
    // is read-only and is still running when the folder can be written again.
    std::optional<DrivenGame::Game> game;
    {
        const ModeGuard readOnly(data.path(), ModeGuard::kReadOnlyFolder);
        if (!readOnly.holds())
            GTEST_SKIP() << "running as root without the right to give up root's permission override";
        game.emplace(data.path());
        nlohmann::json dump = game->Do("wait 3");
        EXPECT_EQ(dump["screen"], "Main");
        EXPECT_EQ(dump["header"]["play"]["labels"][1], "Level 60");
        // Reading still works: the index 59, counted from zero, is the "Level 60" on the button.
        EXPECT_EQ(dump["stored"]["gameSaves"]["levelIndex"], 59);
        dump = game->Do("tap Play\nwait 1\nfocus lost");
        EXPECT_EQ(dump["gameScreen"]["level"], 60);
        EXPECT_EQ(dump["saves"]["gameSaves"]["lastLevelName"], "level_060");
        EXPECT_NE(dump["stored"]["gameSaves"]["lastLevelName"], "level_060") << "nothing can be written yet";
        game->Do("focus gained\nwait 1");
    }
    // The first loss of focus after the guard has gone. Losing focus makes the game write its
    // record, so this is where the progress held in memory reaches the store.
    const nlohmann::json dump = game->Do("focus lost");
    EXPECT_EQ(dump["stored"]["gameSaves"]["lastLevelName"], "level_060");
    EXPECT_EQ(game->Quit(), 0);
    const std::string& err = game->err();
    EXPECT_EQ(Occurrences(err, "cannot be written"), 1u) << err;
    EXPECT_EQ(Occurrences(err, "Preferences: saving"), 0u) << "the fault goes on, and is not told again at every save: " << err;
    EXPECT_EQ(Occurrences(err, "saved again"), 1u) << err;

    auto store = PreferenceStore::Open(PreferencesIn(data));
    const nlohmann::json stored = nlohmann::json::parse(store->GetString(SavesManager::SAVE_DATA_KEY));
    EXPECT_EQ(stored["gameSaves"]["levelIndex"], 59);
    EXPECT_EQ(stored["gameSaves"]["lastLevelName"], "level_060");
    // The script waits one second after the tap and one more after focus returns, about 2 s on the
    // level. The limit of 1.5 leaves room for the change of screen, yet one of the two waits alone
    // would not reach it.
    EXPECT_GT(stored["gameplaySaves"]["time"], 1.5) << "the time played on level 60";
    // A store that cannot be written must not be taken for a damaged one and moved aside.
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
}

// A full disk, where the last room is held by the analytics queue's unsent events: the queue
// gives it up for the player's progress, which is saved, and each fault is told once.
TEST(SavesScript, OnAFullDiskTheAnalyticsQueueGivesItsRoomToTheSaves)
{
    TempFolder prepared;
    DrivenGame::PastTheTutorial(prepared, [](nlohmann::json& saves) { saves["gameSaves"]["levelIndex"] = 59; });
    {
        // About a megabyte of events from earlier runs, never sent.
        const LogCapture quiet; // a client without the game around it says so
        Platform::IAmplitudeClient::ClientSettings settings;
        settings.queueFile = prepared / Quorvane::Core::Installers::ProjectContext::kInhouseQueueFile;
        Platform::DesktopAmplitudeClient client(settings);
        client.Init("", "");
        // The padding alone comes to 1000 times 700, or 700,000 bytes; the rest of each event adds
        // to that.
        for (int i = 0; i < 1000; ++i)
            client.LogEvent("earlier", {{"padding", std::string(700, 'p')}});
    }
    // 8 << 20 is 8,388,608 bytes, room enough for the prepared folder with its queue.
    const SmallDisk disk(8 << 20);
    if (!disk.available())
        GTEST_SKIP() << "no file system of its own can be made here (it needs root)";
    std::filesystem::copy(prepared.path(), disk.path(), std::filesystem::copy_options::recursive);
    // Filling up comes after the copy, so the store and the queue are already in place and what
    // was left of the disk is gone when the game starts.
    disk.FillUp();

    DrivenGame::Game game(disk.path());
    nlohmann::json dump = game.Do("wait 3");
    EXPECT_EQ(dump["header"]["play"]["labels"][1], "Level 60");
    dump = game.Do("tap Play\nwait 1\nfocus lost");
    EXPECT_EQ(dump["gameScreen"]["level"], 60);
    EXPECT_EQ(dump["stored"]["gameSaves"]["lastLevelName"], "level_060") << "saved";
    EXPECT_EQ(game.Quit(), 0);
    const std::string& err = game.err();
    EXPECT_EQ(Occurrences(err, "give its room to the player's progress"), 1u) << err;
    // The start's save may come before the queue has given up its room: that one fault, told once.
    EXPECT_LE(Occurrences(err, "Preferences: saving"), 1u) << err;
    EXPECT_LE(Occurrences(err, "cannot be stored"), 1u) << err;

    auto store = PreferenceStore::Open(PreferencesIn(disk));
    const nlohmann::json stored = nlohmann::json::parse(store->GetString(SavesManager::SAVE_DATA_KEY));
    EXPECT_EQ(stored["gameSaves"]["levelIndex"], 59);
    EXPECT_EQ(stored["gameSaves"]["lastLevelName"], "level_060");
}

// Each planted value lies outside its range on a known side and must end at the nearer limit:
// lives 1e9 becomes 999, hints -1 becomes 0, tutorial state 99 becomes 14 and level index -5
// becomes 0, shown as "Level 1".
TEST(SavesScript, ASaveWithValuesOutOfRangeIsBroughtIntoRangeAndPlayedWithoutGettingStuck)
{
    TempFolder data;
    DrivenGame::PastTheTutorial(data, [](nlohmann::json& saves) {
        // 1e9 is a floating-point number in the JSON, which is why the log line expected below
        // quotes it as 1000000000.0.
        saves["gameSaves"]["livesCount"] = 1e9;
        saves["gameSaves"]["hintsCount"] = -1;
        saves["gameSaves"]["tutorialState"] = 99;
        saves["gameSaves"]["levelIndex"] = -5;
    });
    DrivenGame::Game game(data.path());
    nlohmann::json dump = game.Do("wait 3");
    ASSERT_EQ(dump["screen"], "Main");
    EXPECT_EQ(dump["header"]["lives"], "999");
    EXPECT_EQ(dump["tutorial"]["state"], 14);
    EXPECT_EQ(dump["header"]["play"]["labels"][1], "Level 1");
    EXPECT_EQ(dump["stored"]["gameSaves"]["levelIndex"], 0) << "written back in range";

    dump = game.Do("tap Play\nwait 1.5");
    ASSERT_EQ(dump["screen"], "Game") << game.err();
    EXPECT_EQ(dump["gameScreen"]["level"], 1);
    EXPECT_EQ(dump["gameScreen"]["hints"], 0);
    dump = DrivenGame::SolveLevel(game, dump);
    // An active cell of -1 means that no cell is left to fill in.
    EXPECT_EQ(dump["board"]["activeCell"], -1) << "level 1 played to its end";
    EXPECT_EQ(game.Quit(), 0) << game.err();
    // Every repair names the field, the value found, the allowed range and the value now used, so
    // a change to a limit must be made here as well.
    for (const char* repaired : {"gameSaves.tutorialState 99 is outside 0 to 14 (now 14)", "gameSaves.levelIndex -5 is outside 0 to 1000000000 (now 0)",
                                 "gameSaves.hintsCount -1 is outside 0 to 99999 (now 0)",
                                 "gameSaves.livesCount 1000000000.0 is outside 0 to 999 (now 999)"})
        EXPECT_THAT(game.err(), testing::HasSubstr(repaired));
    EXPECT_THAT(game.err(), testing::Not(testing::HasSubstr("no level to play")));
}

} // namespace
