/*
 * Checks how the loading and the remote values behave in the running game, with and without a
 * server to fetch from. Where a server is needed, it runs inside the test with a test certificate,
 * and its address is written into a copy of the assets that the game is started on. The scripts
 * then read two parts of a dump: "loading", with the state of each waiter, and "remoteConfig",
 * with what was fetched and which settings it changed. Script time and real time are separate
 * here: waits in a script count game seconds, while DumpOnceLoaded limits its polling by the real
 * clock.
 */
#include "support/AssetsCopy.h"
#include "support/DriverProcess.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestCertificate.h"
#include "support/WindowProcess.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace {

using Json = nlohmann::json;

// The game, its remote values fetched from a local server that answers every fetch with `reply`.
struct FetchingGame {
    // The order matters: the handler is in place before the server starts, the server is running
    // before its address is written into the record, and the game comes last because it is given
    // the finished assets.
    explicit FetchingGame(std::string reply)
    {
        server.server().Post("/fetch", [reply = std::move(reply)](const httplib::Request&, httplib::Response& response) {
            response.set_content(reply, "application/json");
        });
        server.Start();
        assets.SetRecord("RemoteConfigServerSettings", {{"_fetchAddress", server.Url("/fetch")}, {"_appId", "1:glyphica:e2e"},
                                                        {"_caFile", certificate.certificateFile()}, {"_requestTimeoutSeconds", 20}});
        // A long wait for the remote values: the loading is ended by the fetch's answer, not by giving up on it.
        assets.SetRecord("FirebaseConfig", {{"m_waitRemotesTimeout", 600}});
        game.emplace(data.path(), std::vector<std::string>{}, std::vector<std::string>{assets.Variable()});
    }

    // Members are built in the order they are declared, and the server needs the certificate's
    // files, so the certificate stands first. They are destroyed in reverse: the game's session
    // goes before the folders and the server it uses.
    const TestCertificate certificate;
    LocalHttpServer server{certificate.certificateFile(), certificate.keyFile()};
    TempFolder data;
    AssetsCopy assets;
    std::optional<DriverSession> game;
};

// The first dump once the loading has completed (the last one after 20 s of real time otherwise).
Json DumpOnceLoaded(DriverSession& game)
{
    Json dump;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Each round moves the game on by 0.1 s of script time and reads exactly one dump, so requests
    // and answers stay paired. If the game stops, the caller gets the dump before, or null if
    // there was none. At the deadline it gets one with "completed" still false, which the caller's
    // own check reports.
    do {
        EXPECT_TRUE(game.Send("wait 0.1\ndump\n"));
        const auto next = game.ReadDump();
        if (!next) {
            ADD_FAILURE() << "the game stopped: " << game.err();
            return dump;
        }
        dump = *next;
    } while (!dump["loading"]["completed"].get<bool>() && std::chrono::steady_clock::now() < deadline);
    return dump;
}

TEST(ServicesScript, WithoutAnAddressTheLoadingWaitsOutTheRemoteValuesAndGoesOnWithTheAuthoredOnes)
{
    TempFolder data;
    // The dumps fall at 0, 1 and 10.5 s of script time: before the waiters start, while the first
    // one is waiting, and after its wait has run out.
    const DriverRun run = RunDriver(data.path(), "dump\nwait 1\ndump\nwait 9.5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["loading"], Json::parse(R"({"completed": false, "waiters": [
        {"name": "FirebaseWaiter", "order": 0, "state": "notStarted"},
        {"name": "UAEventsWaiter", "order": 1, "state": "notStarted"},
        {"name": "ApplovinWaiter", "order": 2, "state": "notStarted"}]})"));
    EXPECT_EQ(dumps[1]["loading"]["waiters"][0]["state"], "running");
    EXPECT_EQ(dumps[1]["remoteConfig"],
              Json::parse(R"({"ready": false, "fetched": false, "fetchTried": false, "values": {}, "changed": []})"));
    // Running out of time counts as success: each waiter has the result true although nothing was
    // fetched.
    EXPECT_EQ(dumps[2]["loading"], Json::parse(R"({"completed": true, "waiters": [
        {"name": "FirebaseWaiter", "order": 0, "state": "completed", "result": true},
        {"name": "UAEventsWaiter", "order": 1, "state": "completed", "result": true},
        {"name": "ApplovinWaiter", "order": 2, "state": "completed", "result": true}]})"));
    // Without an address is how the game ships: one line says so, and nothing warns.
    EXPECT_THAT(run.err, testing::HasSubstr("info: Firebase is switched off here: the game runs on its authored values"));
    EXPECT_THAT(run.err, testing::Not(testing::HasSubstr("warning:")));
    EXPECT_THAT(run.err, testing::HasSubstr("Loading completed"));
}

TEST(ServicesScript, ARemoteConfigurationServerRetunesTheAdSettingsOfTheRunningGame)
{
    FetchingGame fetching(R"({"state": "UPDATE", "entries": {"interstitial_reload_timeout": "7", "ad_cooldown_value_reward": "45"}})");
    DriverSession& game = *fetching.game;
    const Json dump = DumpOnceLoaded(game);
    game.Send("quit\n");
    EXPECT_EQ(game.Finish(), 0) << game.err();
    EXPECT_TRUE(dump["loading"]["completed"]);
    EXPECT_LT(dump["time"].get<double>(), 600.0); // ended by the fetch, not the wait's time-out
    const Json& remote = dump["remoteConfig"];
    EXPECT_TRUE(remote["ready"]);
    EXPECT_TRUE(remote["fetched"]);
    // The values are kept as the strings the server sent; they are not turned into numbers here.
    EXPECT_EQ(remote["values"], Json::parse(R"({"interstitial_reload_timeout": "7", "ad_cooldown_value_reward": "45"})"));
    // One entry for each setting that was changed, with the authored value as "from": the reload
    // time-out goes from 5 to 7 and the cooldown from 0 to 45. Arrays are compared in order, so
    // the order of the entries counts too.
    EXPECT_EQ(remote["changed"], Json::parse(R"([
        {"record": "Quorvane.Ads.Applovin.ApplovinAdConfig", "field": "m_interstitialReloadTimeoutSec", "key": "interstitial_reload_timeout", "from": "5", "to": "7"},
        {"record": "Quorvane.Core.Ads.AdCooldownConfig", "field": "m_cooldown", "key": "ad_cooldown_value_reward", "from": "0", "to": "45"}])"));
}

TEST(ServicesScript, ADeeplyNestedReplyIsRefusedInOneLineAndTheGameRunsOn)
{
    // 60,000 levels in 120 KB, well under the size a reply may have.
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    // The two braces at the end close "entries" and the reply, so the text is well-formed JSON and
    // only its depth, far beyond the 128 levels allowed, is a reason to refuse it.
    FetchingGame fetching(R"({"state": "UPDATE", "entries": {"interstitial_reload_timeout": "7", "group_id": )" + deep + "}}");
    DriverSession& game = *fetching.game;
    const Json dump = DumpOnceLoaded(game);
    EXPECT_TRUE(dump["loading"]["completed"]);
    EXPECT_TRUE(dump["remoteConfig"]["fetchTried"]);
    EXPECT_FALSE(dump["remoteConfig"]["fetched"]);
    // The reply is refused as a whole: the valid "interstitial_reload_timeout" beside the nested
    // value is not taken over either.
    EXPECT_EQ(dump["remoteConfig"]["values"], Json::object());
    EXPECT_TRUE(game.Send("wait 1\ndump\n"));
    EXPECT_TRUE(game.ReadDump()) << "the game runs on";
    game.Send("quit\n");
    EXPECT_EQ(game.Finish(), 0) << game.err();
    const std::string refusal = "[RemoteConfig] The fetch failed: the reply is nested deeper than 128 levels";
    EXPECT_THAT(game.err(), testing::HasSubstr(refusal));
}

// The README's example, as it is written: a half second of the script sees the fetched
// values, however fast the frames run, because a frame waits for the answer on its way.
TEST(ServicesScript, TheReadmesRemoteConfigurationExampleShowsTheFetchedValuesEveryTime)
{
    const TestCertificate certificate;
    LocalHttpServer server(certificate.certificateFile(), certificate.keyFile());
    // Atomic because the handler counts on the server's thread while the test runs on its own.
    std::atomic<int> fetches{0};
    server.server().Post("/fetch", [&fetches](const httplib::Request&, httplib::Response& response) {
        const std::string nth = std::to_string(++fetches);
        response.set_content(R"({"state": "UPDATE", "entries": {"interstitial_reload_timeout": ")" + nth + "\"}}", "application/json");
    });
    server.Start();
    AssetsCopy assets;
    assets.SetRecord("RemoteConfigServerSettings", {{"_fetchAddress", server.Url("/fetch")}, {"_caFile", certificate.certificateFile()}});
    // One data folder serves all ten runs, so from the second run on there may be values kept from
    // an earlier fetch, which the last check must tell apart from new ones.
    TempFolder data;
    for (int run = 1; run <= 10; ++run) {
        SCOPED_TRACE(run);
        DriverSession game(data.path(), {}, {assets.Variable()});
        ASSERT_TRUE(game.Send("wait 0.5\ndump\n"));
        const auto dump = game.ReadDump();
        ASSERT_TRUE(dump);
        game.Send("quit\n");
        EXPECT_EQ(game.Finish(), 0) << game.err();
        const Json& remote = (*dump)["remoteConfig"];
        EXPECT_TRUE(remote["fetchTried"]);
        EXPECT_TRUE(remote["fetched"]);
        // This run's own fetch, not the values a run before it kept.
        EXPECT_EQ(remote["values"], Json({{"interstitial_reload_timeout", std::to_string(run)}}));
    }
}

TEST(ServicesScript, TheWindowRunsTheLoadingToItsEnd)
{
    TempFolder data;
    AssetsCopy assets;
    // No server address is set, so the loading has to wait for its time-out; half a second keeps
    // that short.
    assets.SetRecord("FirebaseConfig", {{"m_waitRemotesTimeout", 0.5}});
    WindowLaunch launch;
    launch.video = "dummy";
    launch.environment = {{"GLYPHICA_ASSETS", assets.path().string()}};
    launch.closeOnLog = "Loading completed";
    const WindowRun run = RunWindow(data.path(), launch);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, testing::HasSubstr("info: Firebase is switched off here"));
    EXPECT_THAT(run.err, testing::HasSubstr("Loading completed"));
}

} // namespace
