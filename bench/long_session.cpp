// Whole-process memory over a long session: a returning player plays level after level
// through the headless driver (Play, the debug menu's "complete the level", Next), and the
// game's resident memory is read from /proc at the session's fifth level and at its last.
// From level 1 the boards grow with the difficulty curve (20 cells at level 5, 90 at level
// 200), and a level's memory with its board; from level 301 on they stay much the same size
// (64 to 110 cells), so that session's growth is what the session's length alone costs.
#include "engine/PreferenceStore.h"
#include "game/progress/SavesData.h"
#include "game/progress/SavesManager.h"
#include "support/DriverProcess.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

// VmRSS, VmHWM and RssAnon of a process, in kB.
std::map<std::string, double> Memory(pid_t pid)
{
    std::map<std::string, double> kilobytes;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        for (const char* name : {"VmRSS", "VmHWM", "RssAnon"})
            if (line.starts_with(std::string(name) + ":"))
                kilobytes[name] = std::stod(line.substr(line.find(':') + 1));
    return kilobytes;
}

// Sends `lines`, then closes each interstitial they brought up (its close button shows
// after a few seconds) and lets what it held up go on; the dump after that.
std::optional<nlohmann::json> Settle(DriverSession& game, const std::string& lines)
{
    game.Send(lines + "dump\n");
    auto dump = game.ReadDump();
    for (int advert = 0; dump && !(*dump)["ads"]["policy"]["onScreen"].is_null() && advert < 3; ++advert) {
        game.Send("wait 4\nkey back\nwait 1\ndump\n");
        dump = game.ReadDump();
    }
    return dump;
}

// state.range(0): the first level; state.range(1): the levels to play.
void BM_LongSession(benchmark::State& state)
{
    const int first = static_cast<int>(state.range(0));
    const int levels = static_cast<int>(state.range(1));
    constexpr int kEarly = 5;
    for (auto _ : state) {
        TempFolder data;
        {
            SavesData returning;
            returning.gameSaves.tutorialState = TutorialState::Completed;
            returning.gameSaves.levelIndex = first - 1;
            auto store = Engine::PreferenceStore::Open(data / Engine::PreferenceStore::kFileName);
            store->SetString(SavesManager::SAVE_DATA_KEY, returning.ToJson());
            store->Save();
        }
        DriverSession game(data.path());
        game.Send("wait 3\n");
        std::map<std::string, double> early, late;
        std::string failed;
        for (int level = 1; level <= levels && failed.empty(); ++level) {
            const auto inLevel = Settle(game, "tap Play\nwait 1\n");
            const auto atMain = inLevel && (*inLevel)["screen"] == "Game"
                                    ? Settle(game, "debug-menu\nwait 0.5\ntap BtnCompleteLevel\nwait 5\ntap BtnNext\nwait 1\n")
                                    : inLevel;
            if (!atMain || (*atMain)["screen"] != "Main" || (*atMain)["saves"]["gameSaves"]["levelIndex"] != first - 1 + level) {
                failed = "level " + std::to_string(first - 1 + level) + " was not played to the main screen: " +
                         (atMain ? (*atMain)["screen"].dump() + " " + (*atMain)["popups"].dump() : "no dump");
                break;
            }
            if (level == kEarly)
                early = Memory(game.pid());
            if (level == levels)
                late = Memory(game.pid());
        }
        game.Send("quit\n");
        game.Finish();
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
        state.counters["rss_5th_kb"] = early["VmRSS"];
        state.counters["rss_last_kb"] = late["VmRSS"];
        state.counters["anon_5th_kb"] = early["RssAnon"];
        state.counters["anon_last_kb"] = late["RssAnon"];
        state.counters["hwm_last_kb"] = late["VmHWM"];
        state.counters["growth_per_level_kb"] = (late["VmRSS"] - early["VmRSS"]) / (levels - kEarly);
    }
}

BENCHMARK(BM_LongSession)->Args({1, 200})->Args({301, 200})->ArgNames({"from", "levels"})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
