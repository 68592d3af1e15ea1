/*
 * Checks how the install and its source are recorded: the text form of dates, the stored analytics
 * record, the answers of the attribution SDK, ad revenue, and the test group delivered with
 * Firebase's remote values. The record tests work through PlayerPrefs and Relaunch, so they see
 * what a later launch reads from the same store. The SDK's answers are played by calling the
 * listener that the started services registered with the fake. The last fixture runs the loading
 * against a local HTTPS server, which must be up before the services start.
 */
#include "AnalyticsTestBase.h"

#include "game/analytics/attribution/AppsFlyerManager.h"
#include "game/analytics/attribution/ConversionData.h"
#include "game/analytics/attribution/RoundTripDateTime.h"
#include "game/core/CoreLoader.h"
#include "support/LocalHttpServer.h"
#include "support/TestCertificate.h"

#include <gmock/gmock.h>

namespace {

using Ads::Data::RoundTripDateTime;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

TEST(RoundTripDateTimeTest, WritesAndReadsTheJsonLibrarysRoundTripText)
{
    // Each row is checked in both directions. For the last local one the offset is -(5 * 3600 +
    // 1800) = -19800 seconds, so 22:13:20 becomes 16:43:20 with -05:30. A default-made value has
    // no zone suffix.
    const struct {
        RoundTripDateTime time;
        const char* text;
    } table[] = {
        {RoundTripDateTime::Utc(1'700'000'000), "2023-11-14T22:13:20.0000000Z"},
        {RoundTripDateTime::Local(1'700'000'000, 3600), "2023-11-14T23:13:20.0000000+01:00"},
        {RoundTripDateTime::Local(1'700'000'000, -(5 * 3600 + 1800)), "2023-11-14T16:43:20.0000000-05:30"},
        {RoundTripDateTime::Utc(0), "1970-01-01T00:00:00.0000000Z"},
        {RoundTripDateTime::Utc(-1), "1969-12-31T23:59:59.0000000Z"},
        {RoundTripDateTime(), "0001-01-01T00:00:00.0000000"},
    };
    for (const auto& entry : table) {
        EXPECT_EQ(entry.time.ToText(), entry.text);
        // FromText returns an optional, so a text that fails to parse compares unequal here
        // instead of crashing the test.
        EXPECT_EQ(RoundTripDateTime::FromText(entry.text), entry.time) << entry.text;
    }
    // Fractions are read and dropped; the instant stays.
    EXPECT_EQ(RoundTripDateTime::FromText("2023-11-14T22:13:20.9Z"), RoundTripDateTime::Utc(1'700'000'000));
    // Refused are, among others, a missing time, a day that the month lacks, hour 24, a point
    // without digits, a one-digit offset hour and text left over after the zone.
    for (const char* bad : {"", "2023-11-14", "2023-02-30T00:00:00Z", "2023-11-14T24:00:00Z", "2023-11-14T22:13:20.Z", "2023-11-14T22:13:20+1:00",
                            "2023-11-14T22:13:20Zulu", "x023-11-14T22:13:20Z"})
        EXPECT_FALSE(RoundTripDateTime::FromText(bad)) << bad;
}

class AttributionTest : public AnalyticsTestBase {};

TEST_F(AttributionTest, TheAnalyticsRecordIsMadeOnTheFirstRunAndKeptAfter)
{
    // Two hours east of UTC. One day before the start is 22:13:20 UTC on the 13th, which reads
    // 00:13:20 on the 14th in local time with +02:00. The first launch is written in UTC and
    // ignores the offset.
    clock.offset = 7200;
    StartServices();
    const nlohmann::json stored = nlohmann::json::parse(Engine::PlayerPrefs::GetString("AnalyticsData"));
    EXPECT_EQ(stored["m_firstLaunch"], "2023-11-14T22:13:20.0000000Z");
    EXPECT_EQ(stored["m_lastLaunch"], "2023-11-14T00:13:20.0000000+02:00"); // a day before, local
    EXPECT_EQ(stored["m_sessionsCount"], 0);
    // Only the presence of these names is checked, not their values.
    for (const char* field : {"m_sessionStartTime", "m_gameStartTime", "m_rewardVideoWatchCount", "m_loggedRewardVideoWatchCount",
                              "m_loggedSet_level_finished", "m_loggedSet_level_completed_N_d7"})
        EXPECT_TRUE(stored.contains(field)) << field;

    // A day later the record exists already, so the first launch must keep its old time and not
    // take the clock's new one.
    clock.utc += 86400;
    Relaunch();
    EXPECT_EQ(model().Data.m_firstLaunch, RoundTripDateTime::Utc(1'700'000'000));
}

TEST_F(AttributionTest, AnUnreadableRecordIsLoggedOnceAndRepaired)
{
    struct Case {
        const char* stored;
        std::int32_t sessions;
    };
    // The first text is valid JSON with a bad date: the count 2 survives and only the date is
    // replaced. The second is cut off, so nothing can be read and the count becomes 1.
    for (const Case& c : {Case{R"({"m_firstLaunch": "yesterday", "m_sessionsCount": 2})", 2}, Case{"{\"m_firstLaunch\"", 1}}) {
        // Written to the store that the relaunched runtime also uses, so the services find it when
        // they start.
        Engine::PlayerPrefs::SetString("AnalyticsData", c.stored);
        // A fresh capture for each case keeps the error of the previous one out of the count.
        LogCapture once;
        Relaunch();
        EXPECT_THAT(once.Errors(), testing::Contains(HasSubstr("AnalyticsData")).Times(1)) << "one line, though every back-end reads it";
        EXPECT_EQ(model().Data.m_sessionsCount, c.sessions) << "what could be read, else a session before this one";
        EXPECT_EQ(model().Data.m_firstLaunch, RoundTripDateTime::Utc(1'700'000'000)) << "now, not 0001-01-01";
        EXPECT_EQ(nlohmann::json::parse(Engine::PlayerPrefs::GetString("AnalyticsData"))["m_sessionsCount"], c.sessions) << "stored repaired";
    }
}

TEST_F(AttributionTest, ARestrictedMediaSourceReadsAsFacebookAds)
{
    Ads::Data::ConversionData conversion;
    EXPECT_EQ(conversion.MediaSource(), "");
    conversion.Init({{"media_source", "restricted"}, {"campaign", "x"}});
    EXPECT_EQ(conversion.MediaSource(), "facebook ads");
    // Expects exactly one line, so it has to stand before the next Init; an ordinary source then
    // passes through unchanged.
    EXPECT_THAT(log.Texts(Engine::LogLevel::Info), ElementsAre("Appsflyer media_source param value set as \"facebook ads\" instead \"restricted\""));
    conversion.Init({{"media_source", "googleadwords_int"}});
    EXPECT_EQ(conversion.MediaSource(), "googleadwords_int");
}

TEST_F(AttributionTest, TheAttributionSdkStartsOnceAndKeepsWhatItAnswers)
{
    StartServices();
    auto& manager = *container().Resolve<Quorvane::Analytics::Appsflyer::AppsFlyerManager>();
    EXPECT_TRUE(appsFlyerSdk->started);
    EXPECT_EQ(appsFlyerSdk->appId, ""); // the packaged store id of a platform that is not Android
    EXPECT_THAT(log.Texts(Engine::LogLevel::Info), testing::Contains("AppsFlyer.startSDK"));
    // No value yet: the SDK has not answered.
    EXPECT_FALSE(manager.ConversionDataDictionary());
    EXPECT_EQ(*container().Resolve<std::string>("appsflyer_id"), appsFlyerSdk->appsFlyerId);

    // Calls the listener as the SDK would, with the answer as JSON text, which the manager parses
    // and keeps.
    appsFlyerSdk->listener.onConversionDataSuccess(R"({"af_status": "Non-organic", "media_source": "restricted"})");
    EXPECT_EQ((*manager.ConversionDataDictionary())["af_status"], "Non-organic");
    EXPECT_THAT(appsFlyerSdk->logs, ElementsAre(Pair("onConversionDataSuccess", HasSubstr("Non-organic"))));

    appsFlyerSdk->listener.onConversionDataFail("timeout");
    // A failure replaces the earlier data with an empty object. That differs from having no value,
    // so a reader can tell "answered with nothing" from "not answered yet".
    EXPECT_EQ(*manager.ConversionDataDictionary(), nlohmann::json::object());
    EXPECT_THAT(log.Texts(Engine::LogLevel::Warning), testing::Contains("Appsflyer onConversionDataFail, error: timeout"));
}

TEST_F(AttributionTest, AdRevenueGoesToTheAttributionSdkWithItsParametersAsText)
{
    StartServices();
    Quorvane::Core::Ads::IAdRevenueLogger& logger = *container().Resolve<Quorvane::Core::Ads::IAdRevenueLogger>();
    logger.LogAdRevenue("AppLovin", 0.0125, "USD", nullptr);
    // The number 2.5 is there to show the conversion: the SDK receives its parameters as text, in
    // this order.
    const AnalyticsParameters extra{{"network_placement", "banner_1"}, {"ad_format", "BANNER"}, {"precision", 2.5}};
    logger.LogAdRevenue("Mintegral", 0.5, "USD", &extra);
    ASSERT_EQ(appsFlyerSdk->revenues.size(), 2u);
    const auto& [first, none] = appsFlyerSdk->revenues[0];
    EXPECT_EQ(first.monetizationNetwork, "AppLovin");
    // The caller does not pass this name; the logger adds it.
    EXPECT_EQ(first.mediationNetwork, "applovinmax");
    EXPECT_EQ(first.currencyIso4217Code, "USD");
    EXPECT_DOUBLE_EQ(first.eventRevenue, 0.0125);
    EXPECT_THAT(none, IsEmpty());
    EXPECT_THAT(appsFlyerSdk->revenues[1].second,
                ElementsAre(Pair("network_placement", "banner_1"), Pair("ad_format", "BANNER"), Pair("precision", "2.5")));
}

// The Firebase step of the loading with remote values from a local HTTPS server.
class FirebaseAnalyticsTest : public AnalyticsTestBase {
protected:
    // One certificate serves the whole suite. It must exist before a fixture object is made,
    // because the initializer of server reads its files, and the framework runs this function
    // before the first test.
    static void SetUpTestSuite() { s_certificate = std::make_unique<TestCertificate>(); }
    static void TearDownTestSuite() { s_certificate.reset(); }

    void TearDown() override
    {
        // The services stop first, so the server outlives the client that fetches from it.
        AnalyticsTestBase::TearDown();
        server.reset();
    }

    void LaunchWithRemoteValues(const nlohmann::json& entries)
    {
        // The entries are captured by copy, since the handler runs later, when a request comes in.
        server->server().Post("/fetch", [entries](const httplib::Request&, httplib::Response& response) {
            response.set_content(nlohmann::json{{"state", "UPDATE"}, {"entries", entries}}.dump(), "application/json");
        });
        // The route is registered before the server starts, and the address is asked for only once
        // it runs.
        server->Start();
        // The client is given the same certificate file that the server presents.
        StartServices(Platform::IFirebaseServices::ForThisDevice({server->Url("/fetch"), "1:glyphica:test", "com.glyphica.game",
                                                                  s_certificate->certificateFile(), std::chrono::seconds(20)}));
        // Runs frames until the loading is complete. A failed assertion in a helper leaves only
        // the helper, so the calling test would still go on.
        ASSERT_TRUE(frames->Until([this] { return container().Resolve<Modules::Core::Loading::Scripts::CoreLoader>()->loadingCompleted(); }));
    }

    static inline std::unique_ptr<TestCertificate> s_certificate;
    std::unique_ptr<LocalHttpServer> server = std::make_unique<LocalHttpServer>(s_certificate->certificateFile(), s_certificate->keyFile());
};

TEST_F(FirebaseAnalyticsTest, TheTestGroupIsReportedAndFirebaseStartsWithTheInstallTime)
{
    const AnalyticsParameters impression{{"value", 0.25}};
    LaunchWithRemoteValues({{"group_id", "B"}});
    // Needed beside the loop below, which would pass without checking anything if the event were
    // absent.
    EXPECT_THAT(InhouseNames(), testing::Contains("ab_segment"));
    for (const auto& [name, parameters] : inhouseSdk->events) {
        if (name == "ab_segment") {
            EXPECT_EQ(parameters.dump(), R"({"segment_name":"B"})"); // without the defaults
        }
    }
    EXPECT_THAT(ByteBrewNames(), testing::Contains("ab_segment"));
    EXPECT_THAT(firebaseSdk->events, IsEmpty()); // not addressed to Firebase

    // Firebase was ready when its step ended: the user property is set, and events go straight out.
    EXPECT_THAT(firebaseSdk->userProperties, ElementsAre(Pair("install_dttm", "1700000000")));
    analytics().CustomEvent("ad_impression", &impression, AnalyticsType::Firebase, false);
    ASSERT_EQ(firebaseSdk->events.size(), 1u);
    // The value reaches Firebase as a number, not as text.
    EXPECT_EQ(firebaseSdk->events[0].second[0].value, ::Platform::IFirebaseAnalytics::Parameter::Value(0.25));
}

TEST_F(FirebaseAnalyticsTest, WithoutATestGroupNothingIsReported)
{
    // The fetch succeeds and the loading completes, but there is no group_id among the values, so
    // no segment is sent.
    LaunchWithRemoteValues({{"ads_inter_load_timeout", "12"}});
    EXPECT_THAT(InhouseNames(), testing::Not(testing::Contains("ab_segment")));
}

} // namespace
