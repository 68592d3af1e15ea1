/*
 * Drives the ad layer with the driver's own "ads" commands, without going through the game's
 * buttons, and checks what it calls back, when it is ready and what revenue it reports. A test
 * builds one script, hands it to the driver with a data folder, and reads the answers from the
 * dumps that come back in script order; the revenue reports come from a log file in that folder
 * instead. Settings are changed in a copy of the assets, which the driver finds through an
 * environment variable. The last test runs the game twice on one folder, because what the first
 * run stored is what the second must send.
 */
#include "engine/PreferenceStore.h"
#include "game/wiring/ProjectContext.h"
#include "support/AssetsCopy.h"
#include "support/DriverProcess.h"
#include "support/JsonLinesFile.h"
#include "support/LiveDriverProcess.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using Json = nlohmann::json;
using Quorvane::Core::Installers::ProjectContext;
using testing::ElementsAre;

// The loading waits out the remote values (10 s), then starts the ad network,
// which loads each format in a second.
constexpr const char* kLoaded = "wait 12\n";
// A rewarded video watched to its end (10 s) and closed.
constexpr const char* kWatchRewarded = "ads rewarded FreeHint\nwait 10.5\ntap HouseAdClose\nwait 1.5\n";

// Gives the whole record as packaged, so a test can change the one field it is about and keep the
// rest.
Json PackagedRecord(const std::string& name)
{
    std::ifstream file(std::filesystem::path(GLYPHICA_ASSETS_DIR) / "Settings" / (name + ".json"));
    return Json::parse(file);
}

// What the ad core called back, in order, from the last dump's events.
std::vector<std::string> AdsEvents(const Json& dump)
{
    // An entry is the callback's name, followed by a space and the error when there is one, as in
    // "rewardedError -1". Entries without an "ads" key come from elsewhere and are left out.
    std::vector<std::string> events;
    for (const Json& event : dump["events"])
        if (event.contains("ads"))
            events.push_back(event["ads"].get<std::string>() + (event.contains("error") ? " " + event["error"].get<std::string>() : ""));
    return events;
}

// The revenue reports the attribution service was handed, each as its sum.
std::vector<std::string> RoasReports(const std::filesystem::path& dataDir)
{
    // The sums stay text, so they are compared digit for digit with no rounding.
    std::vector<std::string> sums;
    for (const Json& line : JsonLinesOf(dataDir / ProjectContext::kAppsFlyerLogFile))
        if (line.value("event", "") == "ad_impression_roas_value")
            sums.push_back(line["parameters"]["af_revenue"].get<std::string>());
    return sums;
}

TEST(AdsScript, ARewardedVideoWatchedToTheEndRewardsAndOneClosedEarlyDoesNot)
{
    // The first video runs its 10 s and is closed; the second is left after 4 s with the back key.
    // The dumps are taken after loading, during the second video and after it.
    TempFolder data;
    const DriverRun run = RunDriver(data.path(), std::string(kLoaded) + "dump\n" + kWatchRewarded +
                                                     "ads rewarded FreeHint\nwait 4\ndump\nkey back\nwait 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["ads"]["rewardedReady"], true);
    EXPECT_EQ(dumps[0]["ads"]["interstitialReady"], true);
    EXPECT_EQ(dumps[0]["ads"]["bannerLoaded"], true);
    EXPECT_EQ(dumps[0]["houseAds"]["fullscreen"], nullptr);

    const Json& second = dumps[1]["houseAds"]["fullscreen"];
    EXPECT_EQ(second["kind"], "rewarded");
    // Four of the ten seconds have been played, which leaves 6.
    EXPECT_NEAR(second["secondsLeft"].get<double>(), 6.0, 0.05);
    EXPECT_EQ(second["rewarded"], false);
    // Two impressions at 0.025 each make 0.050, although the second video is still running when
    // this is read.
    EXPECT_EQ(dumps[1]["ads"]["roasCache"], Json::parse(R"({"eventsCount": 2, "revenueValue": "0.050"})"))
        << "each shown video is a paid impression, watched or not";

    EXPECT_EQ(dumps[2]["houseAds"]["fullscreen"], nullptr) << "back closes a video, which offers its close at once";
    // The reward is granted before the close is reported. A video left early reports its close
    // first and then the cancellation, with no grant.
    EXPECT_THAT(AdsEvents(dumps[2]), ElementsAre("rewardedGranted", "rewardedClosed", "rewardedClosed", "rewardedCanceled"));
}

TEST(AdsScript, AnInterstitialOffersItsCloseLateAndWaitsOutItsCooldown)
{
    TempFolder data;
    // The interstitial cooldown (60 s) starts with the ad network.
    const DriverRun run = RunDriver(data.path(), std::string(kLoaded) + "ads interstitial GameStart\nwait 50\nads interstitial GameStart\n"
                                                                        "wait 0.5\ndump\nwait 3\ndump\nkey back\nwait 1.5\n"
                                                                        "ads interstitial after_result_screen\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u);
    // The two dumps look at the same advert 0.5 s and 3.5 s after it was asked for; the offer to
    // close it falls between them.
    EXPECT_EQ(dumps[0]["houseAds"]["fullscreen"]["kind"], "interstitial");
    EXPECT_EQ(dumps[0]["houseAds"]["fullscreen"]["closeOffered"], false);
    EXPECT_EQ(dumps[1]["houseAds"]["fullscreen"]["closeOffered"], true);
    EXPECT_EQ(dumps[2]["houseAds"]["fullscreen"], nullptr);
    EXPECT_THAT(AdsEvents(dumps[2]), ElementsAre("interstitialRequested", "interstitialRequested", "interstitialClosed", "interstitialRequested"));
    // A request is logged whether or not it led to an advert, so the names alone cannot tell the
    // three apart; the flag in the event does.
    const auto shown = [](const Json& dump) {
        std::vector<bool> shown;
        for (const Json& event : dump["events"])
            if (event.value("ads", "") == "interstitialRequested")
                shown.push_back(event["shown"]);
        return shown;
    };
    EXPECT_THAT(shown(dumps[2]), ElementsAre(false, true, false)) << "before its cooldown, then shown, then its cooldown again";
    // Taken by position, so the id is checked before its time is trusted to be the interstitial's.
    const Json& inter = dumps[2]["ads"]["cooldowns"][0];
    EXPECT_EQ(inter["id"], "inter");
    EXPECT_NEAR(inter["secondsLeft"].get<double>(), 58.5, 0.1) << "restarted in full at the close, 1.5 s ago";
}

// The settings and the switch that reach the failure paths.
TEST(AdsScript, FillZeroFailingDisplaysAndOfflineReachTheirFailurePaths)
{
    struct Case {
        const char* name;
        Json houseAds;
        const char* before;
        std::vector<std::string> events;
        bool rewardedReady;
    };
    // No fill and no network both give the error -1 and leave nothing ready. A display that fails
    // has its own error, and a video is ready again because the next load is done within the 2 s
    // wait.
    const std::vector<Case> cases = {
        {"fill 0", {{"fillRate", 0}}, "", {"rewardedError -1"}, false},
        {"failing to display", {{"failToDisplay", true}}, "", {"rewardedError AdDisplayFailed"}, true},
        {"offline", Json::object(), "network offline\n", {"rewardedError -1"}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AssetsCopy assets;
        Json houseAds = PackagedRecord("HouseAdSettings");
        houseAds.update(test.houseAds);
        assets.SetRecord("HouseAdSettings", houseAds);
        // The driver started below inherits this variable. It lasts for one pass of the loop, so
        // the next case starts with its own assets.
        const ScopedEnvironment environment("GLYPHICA_ASSETS", assets.path().c_str());
        TempFolder data;
        // A failed display is followed by the next load, which fills again.
        const DriverRun run = RunDriver(data.path(), std::string(test.before) + kLoaded + "ads rewarded FreeHint\nwait 2\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = run.Dumps();
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(AdsEvents(dumps[0]), test.events);
        EXPECT_EQ(dumps[0]["ads"]["rewardedReady"], test.rewardedReady);
        EXPECT_EQ(dumps[0]["houseAds"]["fullscreen"], nullptr);
    }
}

TEST(AdsScript, BackOnlineTheWaitingLoadsGoOnWithinTenSeconds)
{
    TempFolder data;
    // The network goes off before the loading, so no advert can have been loaded earlier. The
    // second wait is just over the ten seconds allowed for the loads to go on.
    const DriverRun run = RunDriver(data.path(), std::string("network offline\n") + kLoaded + "dump\nnetwork online\nwait 10.5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["ads"]["offline"], true);
    EXPECT_EQ(dumps[0]["ads"]["interstitialReady"], false);
    EXPECT_EQ(dumps[0]["ads"]["bannerLoaded"], false);
    EXPECT_EQ(dumps[1]["ads"]["offline"], false);
    EXPECT_EQ(dumps[1]["ads"]["interstitialReady"], true);
    EXPECT_EQ(dumps[1]["ads"]["bannerLoaded"], true);
}

TEST(AdsScript, TheRevenueCacheIsSentWhenTheGameGoesToTheBackground)
{
    TempFolder data;
    const DriverRun run = RunDriver(data.path(), std::string(kLoaded) + kWatchRewarded + "pause\nresume\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The dump comes after the pause and before the quit, so the empty cache is the work of the
    // pause. The log then holds one report for the one video.
    EXPECT_EQ(run.Dumps().at(0)["ads"]["roasCache"]["eventsCount"], 0);
    EXPECT_THAT(RoasReports(data.path()), ElementsAre("0.025"));
}

TEST(AdsScript, AKillBetweenImpressionsLosesNoRevenue)
{
    AssetsCopy assets;
    Json config = PackagedRecord("ApplovinAdConfig");
    // With a limit of 3, the two impressions of the first run stay in the cache and are not sent.
    // The assets and the variable live outside the block below, so the second run has the same
    // limit.
    config["m_adImpressionRoasValueCacheCount"] = 3;
    assets.SetRecord("ApplovinAdConfig", config);
    const ScopedEnvironment environment("GLYPHICA_ASSETS", assets.path().c_str());
    TempFolder data;
    {
        // This process stays alive after its script, which has no quit in it: a quit would send
        // the cache and leave nothing to lose.
        LiveDriverProcess game(data.path(), {});
        ASSERT_TRUE(game.Send(std::string(kLoaded) + kWatchRewarded + kWatchRewarded));
        // The cache as another process finds it in the store, until both impressions are in.
        const auto cached = [&] {
            const auto store = Engine::PreferenceStore::Open(data / Engine::PreferenceStore::kFileName);
            // Before the first impression is stored there is no such entry; the empty object and
            // the default of 0 let the polling go on until there is.
            const Json cache = Json::parse(store->StoredString("Quorvane.Ads.Applovin.Models.RoasCacheStorage").value_or("{}"));
            return cache.value("EventsCount", 0);
        };
        // The game runs in another process, so the wait is on the real clock and has a limit.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (cached() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(cached(), 2);
        ASSERT_TRUE(game.Kill()) << "still running when killed";
    }
    // Nothing may have been sent yet, or the sum below would not show that the stored impressions
    // survived the kill.
    EXPECT_TRUE(RoasReports(data.path()).empty());

    // The new impression is the third, so the limit is reached and the sum goes out: 3 times 0.025
    // is 0.075. The dump before the quit already shows an empty cache, so it was the limit that
    // sent it.
    const DriverRun next = RunDriver(data.path(), std::string(kLoaded) + kWatchRewarded + "dump\nquit\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_THAT(RoasReports(data.path()), ElementsAre("0.075")) << "the two from before the kill and the one after";
    EXPECT_EQ(next.Dumps().at(0)["ads"]["roasCache"]["eventsCount"], 0);
}

} // namespace
