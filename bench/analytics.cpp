// The cost on the main thread of reporting one event: the facade, the default
// parameters, every back-end's conversion, the in-house event's commit to its
// queue file (it is on disk once logged) and the hand-over to the other SDK
// stand-ins, whose files and the uploads are written on threads of their own.
// Every event also writes its "[event_...]" line to the console (standard
// error): run with 2>/dev/null to leave the terminal out of the figure.

#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/core/AdsAnalytics.h"
#include "game/core/firebase/FirebaseManager.h"
#include "game/progress/SavesManager.h"
#include "game/wiring/ProjectContext.h"
#include "platform/DesktopAmplitudeClient.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Quorvane::Core::Installers::ProjectContext;
using Quorvane::Core::Platform::Analytics::AnalyticsType;

// The game's services on this device, as the front ends start them, every back-end ready.
class Services {
public:
    Services()
    {
        Engine::PlayerPrefs::Use(_runtime, Engine::PreferenceStore::Open(_folder / Engine::PreferenceStore::kFileName));
        SavesManager::Instance()->Initialize();
        _context = std::make_unique<ProjectContext>(ProjectContext::ForThisDevice({_folder.path(), "", ""}));
        _context->Start();
        _context->container().Resolve<FirebaseManager>()->IsReady.SetValue(true);
        for (int frame = 0; frame < 3; ++frame)
            _runtime.Tick(); // the social SDK answers its start
        AnalyticsManager::Instance()->Initialize();
    }
    ~Services() { _context.reset(); }

    CustomPlugins::AdsAndAnalytics::Ads::Scripts::AdsAnalytics& analytics()
    {
        return *_context->container().Resolve<CustomPlugins::AdsAndAnalytics::Ads::Scripts::AdsAnalytics>();
    }

private:
    TempFolder _folder;
    Engine::Runtime _runtime;
    std::unique_ptr<ProjectContext> _context;
};

} // namespace

// A wrong letter, reported by the board: the in-house and game-analytics
// services, with the five default parameters read from the save.
static void BM_ReportMistake(benchmark::State& state)
{
    Services services;
    AnalyticsManager& analytics = *AnalyticsManager::Instance();
    for (auto _ : state)
        analytics.LogGameMadeMistake(3, 2);
}
BENCHMARK(BM_ReportMistake);

// One event with three parameters to all five back-ends.
static void BM_EventToEveryBackEnd(benchmark::State& state)
{
    Services services;
    auto& analytics = services.analytics();
    const Quorvane::Core::Platform::Analytics::AnalyticsParameters parameters{{"placement", "revive_level"}, {"value", 0.0125}, {"count", 3}};
    for (auto _ : state)
        analytics.CustomEvent("ad_impression", &parameters, AnalyticsType::All | AnalyticsType::Facebook, true);
}
BENCHMARK(BM_EventToEveryBackEnd);

// One event handed to the in-house client with its queue file in a scratch folder
// (on the disk the temporary folder is on), without an address: what LogEvent costs
// the calling thread. The game logs about 20 of them a level.
static void BM_InhouseLogEvent(benchmark::State& state)
{
    const TempFolder folder;
    Platform::IAmplitudeClient::ClientSettings settings;
    settings.queueFile = folder / ProjectContext::kInhouseQueueFile;
    Platform::DesktopAmplitudeClient client(settings);
    client.Init("", "");
    const nlohmann::ordered_json properties{{"cell", "3_1"}, {"level_number", 12}, {"lives", 4}};
    for (auto _ : state)
        client.LogEvent("game_maked_mistake", properties);
}
BENCHMARK(BM_InhouseLogEvent)->Unit(benchmark::kMicrosecond);
