/*
 * Runs the remote-config path end to end: a local HTTPS server answers the fetch, the game's
 * container starts on the desktop client, and the tests read the resulting ad settings, events,
 * stored preferences and log. A typical test calls Serve, then Launch, then runs frames until
 * loading completes. Quit followed by another Launch plays a second launch over the same
 * preference store, so whatever was activated before is still there. Loading ends in one of two
 * ways, by the fetch's own end or by the simulated wait running out, and the tests keep the two
 * apart.
 */
#include "app/ServicesDump.h"
#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"
#include "game/ads/applovin/ApplovinAdConfig.h"
#include "game/core/CoreLoader.h"
#include "game/core/firebase/FirebaseConfig.h"
#include "game/core/firebase/FirebaseManager.h"
#include "game/wiring/ProjectContext.h"
#include "platform/DesktopFirebaseServices.h"
#include "support/FrameLoop.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/ServicesWithFirebase.h"
#include "support/TestCertificate.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using CustomPlugins::AdsAndAnalytics::Firebase::Scripts::FirebaseConfig;
using Quorvane::Ads::Applovin::ApplovinAdConfig;
using Quorvane::Core::Ads::BannerPosition;
using Quorvane::Core::Installers::ProjectContext;
using testing::ElementsAre;
using testing::HasSubstr;
using Json = nlohmann::json;

using namespace std::chrono_literals;

// Builds a reply of the form {"state": "UPDATE", "entries": {...}}. A braced list of pairs that
// each start with a string becomes a JSON object, so Update({{"a", "7"}}) carries {"a": "7"}.
// Numbers and bools are sent as strings too, which leaves the reading to each marked field.
Json Update(Json entries) { return {{"state", "UPDATE"}, {"entries", std::move(entries)}}; }

// The game's services started as the front ends start them, with the desktop
// client fetching from a local HTTPS server that trusts a certificate made for the test.
class RemoteConfigFetchTest : public testing::Test {
protected:
    // One certificate serves the whole suite; it must exist before SetUp, because NewServer and
    // the default argument of Launch read it.
    static void SetUpTestSuite() { s_certificate = std::make_unique<TestCertificate>(); }
    static void TearDownTestSuite() { s_certificate.reset(); }

    void SetUp() override
    {
        // The store belongs to the fixture and not to the runtime, so the installation id and the
        // activated values survive a Quit.
        Engine::PlayerPrefs::Use(*runtime, _store);
        NewServer();
    }

    // Gives the test an unused server: with _served false again, the next Serve registers its
    // handler and starts it. The old server is destroyed before the lock is taken, since a handler
    // of its own that is still running needs the same mutex to finish.
    void NewServer()
    {
        server = std::make_unique<LocalHttpServer>(s_certificate->certificateFile(), s_certificate->keyFile());
        _served = false;
        std::lock_guard lock(_mutex);
        _requests.clear();
    }

    void TearDown() override
    {
        // The context goes before the runtime it was started on, the same order as in Quit.
        context.reset();
        runtime.reset();
        server.reset();
    }

    // Every fetch gets this answer (until changed), and is noted.
    void Serve(int status, std::string body, bool hold = false)
    {
        {
            std::lock_guard lock(_mutex);
            _status = status;
            _body = std::move(body);
        }
        // The handler reads _status and _body when it answers, so a later call only has to change
        // those two. It follows that hold counts only in the first Serve after NewServer.
        if (_served)
            return;
        _served = true;
        // The HTTP library calls handlers on its own threads, hence the lock around the fields
        // shared with the test.
        httplib::Server::Handler answer = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            _requests.push_back(request.body);
            response.status = _status;
            response.set_content(_body, "application/json");
        };
        server->server().Post("/fetch", hold ? server->Hold(answer) : answer);
        server->Start();
    }

    // Starts the game against the current server, so Serve has to come first. Passing another
    // certificate file as caFile makes the client distrust the server, and a short requestTimeout
    // ends a held request in real time.
    void Launch(std::chrono::milliseconds requestTimeout = 20s, std::string caFile = s_certificate->certificateFile())
    {
        // The second and third settings come back in the request body as appId and packageName.
        Platform::IFirebaseServices::ClientSettings client{server->Url("/fetch"), "1:glyphica:test", "com.glyphica.game", std::move(caFile),
                                                          requestTimeout};
        services = Platform::IFirebaseServices::ForThisDevice(client);
        context = std::make_unique<ProjectContext>(ServicesWithFirebase(services));
        context->Start();
        FirebaseManager& firebase = manager();
        // Subscribing needs the manager, which is resolved from the started container, so only
        // events raised after Start are recorded. The bool is true when the values in use may be
        // stale.
        _subscriptions.push_back(firebase.EventOnConfigUpdated.Subscribe([this](const bool& stale) { updates.push_back(stale); }));
        _subscriptions.push_back(firebase.EventOnConfigIssue.Subscribe([this](const FirebaseManager::ConfigIssue& issue) { issues.push_back(issue); }));
    }

    // Tears the run down as quitting does; the next Launch is the next launch.
    void Quit()
    {
        // PlayerPrefs has to be pointed at the store again for the new runtime. The server and its
        // noted requests stay, so a test may count requests over two launches. Only updates is
        // emptied here; issues keeps its entries.
        context.reset();
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>();
        Engine::PlayerPrefs::Use(*runtime, _store);
        updates.clear();
    }

    FirebaseManager& manager() { return *context->container().Resolve<FirebaseManager>(); }
    bool loadingCompleted() { return context->container().Resolve<Modules::Core::Loading::Scripts::CoreLoader>()->loadingCompleted(); }
    FrameLoop frames() { return FrameLoop(*runtime); }
    // Parses the noted bodies in order of arrival, on a copy made under the lock. A body that is
    // not JSON throws and so fails the test.
    std::vector<Json> requests()
    {
        std::lock_guard lock(_mutex);
        std::vector<Json> bodies;
        for (const std::string& body : _requests)
            bodies.push_back(Json::parse(body));
        return bodies;
    }

    static ApplovinAdConfig& config() { return ApplovinAdConfig::Instance(); }
    // Answers -1 for an id that no record has. Remote cooldowns are accepted from 0 up, so a
    // missing record cannot pass for a tuned one.
    static float cooldown(const std::string& id)
    {
        for (const auto& record : config().CooldownConfigs())
            if (record.Id() == id)
                return record.Cooldown();
        return -1;
    }

    static inline std::unique_ptr<TestCertificate> s_certificate;
    // Declared first and so destroyed last, which keeps the capture in place while the other
    // members go.
    LogCapture quiet;
    std::shared_ptr<Engine::PreferenceStore> _store = Engine::PreferenceStore::InMemory();
    std::unique_ptr<Engine::Runtime> runtime = std::make_unique<Engine::Runtime>();
    std::unique_ptr<LocalHttpServer> server;
    // The same client the game uses, kept so that a test can start a further fetch and activation
    // by itself.
    std::shared_ptr<Platform::IFirebaseServices> services;
    std::unique_ptr<ProjectContext> context;
    std::vector<bool> updates;
    std::vector<FirebaseManager::ConfigIssue> issues;

private:
    // Guards _status, _body and _requests. The handler does not touch _served, so that one needs
    // no lock.
    std::mutex _mutex;
    int _status = 200;
    std::string _body;
    std::vector<std::string> _requests;
    bool _served = false;
    // Handles of every Launch gather here until the fixture goes; Quit leaves them alone.
    std::vector<Engine::Rx::Subscription> _subscriptions;
};

TEST_F(RemoteConfigFetchTest, RemoteValuesRetuneTheMarkedFieldsOfEveryKind)
{
    // The texts vary in style on purpose: " 1,000 " reads as 1000 and "1.5e2" as 150. The bare
    // ad_cooldown_value is a decoy, as the cooldown records read their key with a suffix such as
    // _inter or _reward.
    Serve(200, Update({{"reset_inters_cooldown_after_reward_video", "false"},
                       {"ads_inter_load_timeout", "2.5"},
                       {"ads_banner_load_timeout", " 1,000 "},
                       {"enabled_inter_needed_event", "TRUE"},
                       {"interstitial_reload_timeout", "7"},
                       {"enable_banner_on_start", "false"},
                       {"banner_position", "Top"},
                       {"ad_cooldown_value_inter", "30"},
                       {"ad_cooldown_value_reward", "1.5e2"},
                       {"ad_cooldown_value", "999"},
                       {"group_id", "b"}})
                   .dump());
    Launch();
    ASSERT_TRUE(frames().Until([&] { return loadingCompleted(); }));

    EXPECT_FALSE(config().ResetIntersAfterRewardVideo());
    EXPECT_EQ(config().AdsInterLoadTimeout(), 2.5f);
    EXPECT_EQ(config().AdsBannerLoadTimeout(), 1000.0f);
    EXPECT_TRUE(config().EnabledInterNeededEvent());
    EXPECT_EQ(config().InterstitialReloadTimeoutSec(), 7);
    EXPECT_EQ(config().IntersitialReloadMaxAttempts(), 100); // not sent: authored
    EXPECT_FALSE(config().EnableBannerOnStart());
    EXPECT_EQ(config().BannerPosition(), BannerPosition::Top);
    EXPECT_EQ(cooldown("inter"), 30.0f);
    EXPECT_EQ(cooldown("reward"), 150.0f);
    EXPECT_EQ(manager().GroupID(), "b");
    // Exactly one update, with false for values that are fresh from the fetch.
    EXPECT_THAT(updates, ElementsAre(false));
    EXPECT_TRUE(issues.empty());

    // The fetch protocol's request: this installation's id, made once and kept.
    const auto sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    const std::string id = Engine::PlayerPrefs::GetString(Platform::DesktopFirebaseServices::kInstallationIdKey);
    EXPECT_EQ(id.size(), 22u);
    EXPECT_EQ(sent[0].value("appInstanceId", ""), id);
    EXPECT_EQ(sent[0].value("appId", ""), "1:glyphica:test");
    EXPECT_EQ(sent[0].value("packageName", ""), "com.glyphica.game");

    const Json dump = ServicesDump::RemoteConfig(*context);
    EXPECT_EQ(dump["values"]["ad_cooldown_value_inter"], "30");
    EXPECT_EQ(dump["values"]["group_id"], "b");
    EXPECT_FALSE(dump["values"].contains("ad_cooldown_value")); // no record reads it
    // The dump shows values as they were applied and not as received: the "1.5e2" sent above
    // appears as "150", next to the authored "0".
    const Json changedCooldown = {{"record", "Quorvane.Core.Ads.AdCooldownConfig"}, {"field", "m_cooldown"},
                                  {"key", "ad_cooldown_value_reward"}, {"from", "0"}, {"to", "150"}};
    EXPECT_THAT(dump["changed"], testing::Contains(changedCooldown));
    // Eleven entries were sent, and ad_cooldown_value has no reader, so ten is the most that could
    // appear here.
    EXPECT_EQ(dump["changed"].size(), 9u); // every field sent but the unchanged ones
}

TEST_F(RemoteConfigFetchTest, TheNextLaunchStartsWithTheActivatedValuesWhenItsFetchFails)
{
    LogCapture log;
    Serve(200, Update({{"interstitial_reload_timeout", "7"}}).dump());
    Launch();
    ASSERT_TRUE(frames().Until([&] { return loadingCompleted(); }));
    ASSERT_EQ(config().InterstitialReloadTimeoutSec(), 7);
    Quit();

    // Settings live as long as their runtime, so the new one starts on 5. The 7 expected after the
    // next Launch can therefore come only from the values kept in the store.
    EXPECT_EQ(config().InterstitialReloadTimeoutSec(), 5); // authored again
    // The server is still the first one, so this only swaps its answer.
    Serve(500, "{}");
    Launch();
    ASSERT_TRUE(frames().Until([&] { return loadingCompleted(); }));
    EXPECT_EQ(config().InterstitialReloadTimeoutSec(), 7);
    EXPECT_THAT(updates, ElementsAre(true)); // the values may be stale
    const auto sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    // The id is read back from the store on the second launch instead of being made again.
    EXPECT_EQ(sent[0]["appInstanceId"], sent[1]["appInstanceId"]);
}

TEST_F(RemoteConfigFetchTest, AValueThatDoesNotParseFallsBackToTheLastGoodOneAndIsReported)
{
    Serve(200, Update({{"interstitial_reload_timeout", "7"}, {"ads_banner_load_timeout", "ten"}}).dump());
    Launch();
    ASSERT_TRUE(frames().Until([&] { return loadingCompleted(); }));
    EXPECT_EQ(config().InterstitialReloadTimeoutSec(), 7);
    // "ten" is refused at the first fetch already, but an issue is raised only when a last good
    // value has to stand in.
    EXPECT_EQ(config().AdsBannerLoadTimeout(), 10.0f); // no good value yet: authored, and no issue
    EXPECT_TRUE(issues.empty());

    // A later fetch brings a broken value for a key that had a good one.
    Serve(200, Update({{"interstitial_reload_timeout", "seven"}, {"ads_banner_load_timeout", "ten"}, {"ad_cooldown_value_inter", "3O"}}).dump());
    // The last entry above ends in the capital letter O and not in a zero, so it is no number
    // either.
    bool fetched = false, activated = false;
    // Activation is asked for inside the fetch's callback, because the new values are there to
    // activate only once the fetch has ended.
    services->FetchWithoutCache([&](Platform::TaskStatus status) {
        fetched = status == Platform::TaskStatus::Succeeded;
        services->Activate([&](const Platform::TaskAnswer<bool>&) { activated = true; });
    });
    ASSERT_TRUE(frames().Until([&] { return activated; }));
    ASSERT_TRUE(fetched);
    // The test fetched and activated on the client directly, so it also has to tell the manager to
    // apply the values.
    manager().UpdateConfigs(false);

    EXPECT_EQ(config().InterstitialReloadTimeoutSec(), 7);
    EXPECT_EQ(config().AdsBannerLoadTimeout(), 10.0f);
    // Refused without an issue: this key was never sent with a good value, so the authored 60
    // stays.
    EXPECT_EQ(cooldown("inter"), 60.0f);
    const FirebaseManager::ConfigIssue expected = {{"parameter_name", "interstitial_reload_timeout"}, {"received_value", "seven"}, {"applied_value", "7"}};
    // Of the three broken entries only one had a good value before, so only one issue is raised,
    // with the applied value given as text.
    EXPECT_THAT(issues, ElementsAre(expected));
}

TEST_F(RemoteConfigFetchTest, AValueOutsideItsRangeIsRefusedLikeOneOfTheWrongKind)
{
    Serve(200, Update({{"interstitial_reload_timeout", "7"}, {"ad_cooldown_value_reward", "45"}}).dump());
    Launch();
    ASSERT_TRUE(frames().Until([&] { return loadingCompleted(); }));
    // Makes 45 the last good value for this key, which the refusals below must fall back to.
    ASSERT_EQ(cooldown("reward"), 45.0f);

    // Each text is a well-formed number, so only the range can refuse it. 3601 is one past a limit
    // of 3600, while 86400 sits exactly on its limit and passes, since the bounds are inclusive.
    Serve(200, Update({{"interstitial_reload_timeout", "-5"},
                       {"interstitial_reload_max_attempts", "-1"},
                       {"ads_inter_load_timeout", "-2.5"},
                       {"ads_banner_load_timeout", "3601"},
                       {"ad_cooldown_value_reward", "99999999999"},
                       {"ad_cooldown_value_inter", "86400"}})
                   .dump());
    bool activated = false;
    services->FetchWithoutCache([&](Platform::TaskStatus) { services->Activate([&](const Platform::TaskAnswer<bool>&) { activated = true; }); });
    ASSERT_TRUE(frames().Until([&] { return activated; }));
    // Started only after the fetch, so the list checked below holds just the warnings of this one
    // UpdateConfigs.
    LogCapture log;
    manager().UpdateConfigs(false);

    EXPECT_EQ(config().InterstitialReloadTimeoutSec(), 7) << "the last good value";
    EXPECT_EQ(config().IntersitialReloadMaxAttempts(), 100) << "no good value yet: authored";
    EXPECT_EQ(config().AdsInterLoadTimeout(), 10.0f);
    EXPECT_EQ(config().AdsBannerLoadTimeout(), 10.0f);
    EXPECT_EQ(cooldown("reward"), 45.0f);
    EXPECT_EQ(cooldown("inter"), 86400.0f) << "a day is still in range";
    const FirebaseManager::ConfigIssue timeout = {{"parameter_name", "interstitial_reload_timeout"}, {"received_value", "-5"}, {"applied_value", "7"}};
    const FirebaseManager::ConfigIssue reward = {{"parameter_name", "ad_cooldown_value_reward"}, {"received_value", "99999999999"}, {"applied_value", "45"}};
    // Only the two keys that had a good value before raise an issue.
    EXPECT_THAT(issues, ElementsAre(timeout, reward));
    // Every refusal logs a warning, with or without a last good value, so there are five lines for
    // two issues. They come in another order than the entries were sent in, and ElementsAre holds
    // them to it.
    EXPECT_THAT(log.Texts(Engine::LogLevel::Warning),
                ElementsAre("[RemoteConfig] ads_inter_load_timeout \"-2.5\" is refused (not a number from 0 to 3600); it stays 10",
                            "[RemoteConfig] ads_banner_load_timeout \"3601\" is refused (not a number from 0 to 3600); it stays 10",
                            "[RemoteConfig] interstitial_reload_timeout \"-5\" is refused (not a whole number from 0 to 3600); it stays 7",
                            "[RemoteConfig] interstitial_reload_max_attempts \"-1\" is refused (not a whole number from 0 to 10000); it stays 100",
                            "[RemoteConfig] ad_cooldown_value_reward \"99999999999\" is refused (not a number from 0 to 86400); it stays 45"));
}

TEST_F(RemoteConfigFetchTest, AFetchThatOutlastsTheWaitLeavesTheAuthoredValuesAndKeepsItsOwnForNextTime)
{
    Serve(200, Update({{"interstitial_reload_timeout", "7"}}).dump(), true);
    Launch();
    // Waits until the request has really reached the server; otherwise the clock could run out
    // before the fetch was under way.
    ASSERT_TRUE(frames().Until([&] { return server->held() == 1; }));
    const float wait = FirebaseConfig::Instance().m_waitRemotesTimeout;
    // Stops 0.1 s short of the wait, and the next step of 0.2 s ends 0.1 s past it, so the
    // time-out is pinned from both sides.
    frames().Advance(wait - 0.1);
    EXPECT_FALSE(loadingCompleted());
    frames().Advance(0.2);
    EXPECT_TRUE(loadingCompleted());
    EXPECT_EQ(config().InterstitialReloadTimeoutSec(), 5);
    // The time-out itself raises the update, flagged as possibly stale.
    EXPECT_THAT(updates, ElementsAre(true));

    // The answer comes after all: activated and kept, but this run has moved on.
    server->Release();
    ASSERT_TRUE(frames().Until([&] { return manager().IsFetchTried.Value(); }));
    EXPECT_TRUE(manager().IsFetched.Value());
    EXPECT_EQ(config().InterstitialReloadTimeoutSec(), 5);
    // Still a single entry: the late answer raises no second update.
    EXPECT_THAT(updates, ElementsAre(true));
    // These are the values a next launch would start with.
    EXPECT_EQ(Json::parse(Engine::PlayerPrefs::GetString(Platform::DesktopFirebaseServices::kActivatedValuesKey)),
              Json({{"interstitial_reload_timeout", "7"}}));
}

TEST_F(RemoteConfigFetchTest, FailedFetchesEndTheLoadingOnTheAuthoredValues)
{
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool hold;
        std::chrono::milliseconds requestTimeout;
        // When false, the client is given the certificate file of stranger, which did not sign for
        // this server.
        bool trusted;
        // A piece of text that the one logged error has to contain.
        const char* reason;
    };
    const TestCertificate stranger;
    // The deep case puts 129 arrays inside the entries object inside the reply object, 131 levels
    // against a limit of 128. The case that never answers holds its reply, so its request timeout
    // of 300 ms ends the fetch.
    for (const Case& c : {Case{"server error", 500, "{}", false, 20s, true, "HTTP 500"},
                          Case{"not json", 200, "<html>", false, 20s, true, "the reply is not valid JSON: [json.exception.parse_error"},
                          Case{"not an object", 200, "[1]", false, 20s, true, "the reply is not a JSON object"},
                          Case{"nested too deep", 200, Update({{"group_id", Json::parse(std::string(129, '[') + std::string(129, ']'))}}).dump(),
                               false, 20s, true, "the reply is nested deeper than 128 levels"},
                          Case{"unknown state", 200, R"({"state": "INSTANCE_STATE_UNSPECIFIED"})", false, 20s, true, "INSTANCE_STATE_UNSPECIFIED"},
                          Case{"never answers", 200, Update({{"interstitial_reload_timeout", "7"}}).dump(), true, 300ms, true, "Timeout"},
                          Case{"untrusted certificate", 200, Update({{"interstitial_reload_timeout", "7"}}).dump(), false, 20s, false, "certificate"}}) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the error count below starts from zero.
        LogCapture log;
        // Serve honours hold only on a server that is not yet started, so each case needs its own.
        NewServer();
        Serve(c.status, c.body, c.hold);
        Launch(c.requestTimeout, c.trusted ? s_certificate->certificateFile() : stranger.certificateFile());
        // No simulated time passes: the fetch's own end finishes the loading, not the wait's time-out.
        ASSERT_TRUE(frames().Until([&] { return loadingCompleted(); }));
        // Ready but not fetched: the client itself came up, and only the fetch failed.
        EXPECT_TRUE(manager().IsReady.Value());
        EXPECT_FALSE(manager().IsFetched.Value());
        EXPECT_EQ(config().InterstitialReloadTimeoutSec(), 5);
        EXPECT_THAT(updates, ElementsAre(true));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_THAT(log.Errors()[0], HasSubstr("[RemoteConfig] The fetch failed: "));
        EXPECT_THAT(log.Errors()[0], HasSubstr(c.reason));
        // The TLS handshake fails before any request is sent, so the handler noted nothing.
        if (!c.trusted) {
            EXPECT_TRUE(requests().empty());
        }
        // The next case starts on a new runtime with the authored values and an empty updates
        // list. The store is carried over, but a failed fetch leaves nothing activated in it.
        Quit();
    }
}

TEST_F(RemoteConfigFetchTest, StoredValuesThatCannotBeReadAreLeftOutInOneLine)
{
    // The first text lacks its closing brace; the second is complete but nests 200 arrays. Both
    // hold a readable "7", yet the authored 5 is expected, so the stored set is dropped as a
    // whole.
    for (const std::string& stored : {std::string("{\"interstitial_reload_timeout\": \"7\""),
                                      R"({"interstitial_reload_timeout": "7", "group_id": )" + std::string(200, '[') + std::string(200, ']') + "}"}) {
        LogCapture log;
        Engine::PlayerPrefs::SetString(Platform::DesktopFirebaseServices::kActivatedValuesKey, stored);
        NewServer();
        // The fetch has to fail, or its values would hide what became of the stored ones.
        Serve(500, "{}");
        Launch();
        ASSERT_TRUE(frames().Until([&] { return loadingCompleted(); }));
        EXPECT_EQ(config().InterstitialReloadTimeoutSec(), 5);
        const auto errors = log.Errors();
        // The failed fetch logs an error as well, so this looks for one line among several. The
        // message prints only the first 60 characters because the second text is over 400 long.
        EXPECT_THAT(errors, testing::Contains(HasSubstr("[RemoteConfig] The stored remote values are unreadable"))) << stored.substr(0, 60);
        Quit();
    }
}

TEST_F(RemoteConfigFetchTest, APlainHttpAddressIsRefused)
{
    LogCapture log;
    // Built without a certificate, so it speaks plain HTTP.
    LocalHttpServer plain;
    int asked = 0;
    plain.server().Post("/fetch", [&](const httplib::Request&, httplib::Response& response) {
        ++asked;
        response.set_content(Update({{"interstitial_reload_timeout", "7"}}).dump(), "application/json");
    });
    plain.Start();
    // Launch always uses the fixture's HTTPS server, so its steps are repeated here without the
    // subscriptions.
    services = Platform::IFirebaseServices::ForThisDevice({plain.Url("/fetch"), "", "", "", 20s});
    context = std::make_unique<ProjectContext>(ServicesWithFirebase(services));
    context->Start();
    // With the client unavailable there is no fetch whose end could finish the loading, so the
    // wait has to run out in simulated time.
    frames().Advance(FirebaseConfig::Instance().m_waitRemotesTimeout + 0.1);
    EXPECT_TRUE(loadingCompleted());
    EXPECT_FALSE(manager().IsReady.Value());
    // Refused before anything was sent, and not after a reply had come in.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(config().InterstitialReloadTimeoutSec(), 5);
    EXPECT_THAT(log.Texts(Engine::LogLevel::Warning), testing::Contains("Could not resolve all Firebase dependencies: UnavailableInvalid"));
}

} // namespace
