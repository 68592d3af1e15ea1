/*
 * Checks the adapter that joins the core's ad interface to the AppLovin MAX SDK, with a fake SDK,
 * analytics, network and revenue logger supplied by the rig. Tests raise the SDK's events and read
 * the outcome from the recorded SDK calls, the adapter's own notifications, the analytics sent and
 * the log. They cover start-up and consent, loading with its back-off and offline waits, and the
 * path of a paid impression into analytics and the revenue cache. The first loads begin with
 * SdkInitialized, so tests that leave it out see only the calls they cause themselves.
 */
#include "support/AdapterRig.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>

namespace {

using Platform::IMaxSdk;
using Quorvane::Ads::Applovin::ApplovinAdManager;
using Quorvane::Core::Platform::Analytics::AnalyticsParameters;
using Quorvane::Core::Platform::Analytics::AnalyticsStatus;
using Quorvane::Core::Platform::Analytics::AnalyticsType;
using Reach = Platform::INetworkReachability::Reachability;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(ApplovinAdManagerTest, TheSdkStartsWithItsKeyAndTheAttributionIdOnlyWhenThereIsAKey)
{
    struct Case {
        const char* name;
        const char* key;
        bool verbose;
        std::vector<std::string> calls;
    };
    // The lists are compared whole, so order counts: key and user id must be set before
    // InitializeSdk, and verbose logging is switched on after it.
    const std::vector<Case> cases = {
        {"a key", "sdk-key", false, {"SetSdkKey sdk-key", "SetUserId af-id", "InitializeSdk"}},
        {"a key and verbose logging", "sdk-key", true, {"SetSdkKey sdk-key", "SetUserId af-id", "InitializeSdk", "SetVerboseLogging true"}},
        {"no key", "", false, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AdapterRig::Json settings = AdapterRig::Settings({{"m_verboseLogging", test.verbose}});
        // The key sits one level down, inside m_keys, so it is set on the finished settings and
        // not passed as an override.
        settings["m_keys"]["m_maxSdkKey"] = test.key;
        AdapterRig rig(settings);
        rig.ads->InitializeSdk();
        EXPECT_EQ(rig.sdk.calls, test.calls);
        EXPECT_EQ(rig.log.Texts(Engine::LogLevel::Warning),
                  *test.key ? std::vector<std::string>{} : std::vector<std::string>{"Applovin max sdk key is empty"});
    }
}

TEST(ApplovinAdManagerTest, StartingRestartsEveryCooldownAndTheSdksStartBeginsTheLoads)
{
    AdapterRig rig;
    // Building the rig has already started the cooldowns. The interstitial one has its full 30 s
    // ahead, while the rewarded one is completed at once.
    EXPECT_FALSE(rig.ads->IsCooldownCompleted("inter"));
    EXPECT_NEAR(rig.ads->cooldowns().at("inter").SecondsLeft(), 30.0, 1e-6);
    EXPECT_TRUE(rig.ads->IsCooldownCompleted("reward"));
    std::vector<bool> availability;
    // Subscribed before the SDK reports its start, since the first availability notice is sent
    // during that report.
    auto subscription = rig.ads->EventRewardedVideoAvailabilityChanged.Subscribe([&](bool available) { availability.push_back(available); });

    rig.SdkInitialized();
    // The consent settings come before the first load, so no advert is requested without them. The
    // matcher fixes this order and allows no further calls.
    EXPECT_THAT(rig.sdk.calls, ElementsAre("SetHasUserConsent true", "SetDoNotSell false", "LoadRewardedAd rewarded", "LoadInterstitial inter",
                                           "CreateBanner banner bottom", "SetBannerBackgroundColor banner #00000000"));
    // Exactly one notice: a load has only been requested, so nothing is available yet.
    EXPECT_THAT(availability, ElementsAre(false));
}

TEST(ApplovinAdManagerTest, TheBannerIsCreatedWhereConfiguredAndOnlyWhenItIsOn)
{
    struct Case {
        const char* name;
        AdapterRig::Json overrides;
        int creates;
        const char* create;
    };
    // Position 2 is the bottom and 1 the top. With the banner switched off at start the SDK must
    // not be asked to create one at all.
    const std::vector<Case> cases = {
        {"at the bottom", {{"m_bannerPosition", 2}}, 1, "CreateBanner banner bottom"},
        {"at the top", {{"m_bannerPosition", 1}}, 1, "CreateBanner banner top"},
        {"switched off at start", {{"m_enableBannerOnStart", false}}, 0, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AdapterRig rig(AdapterRig::Settings(test.overrides));
        rig.SdkInitialized();
        EXPECT_EQ(rig.sdk.Count("CreateBanner"), test.creates);
        // Without a banner there is no call text to look for, and the count above already settles
        // that row.
        if (test.creates) {
            EXPECT_THAT(rig.sdk.calls, Contains(test.create));
        }
    }
}

TEST(ApplovinAdManagerTest, TheDataSharingStatusReachesTheSdkOnceItHasStarted)
{
    struct Case {
        AnalyticsStatus status;
        std::vector<std::string> calls;
    };
    // Awaiting is passed on just like Enabled; only Disabled withdraws consent. The two SDK flags
    // are opposites in each row, so they must change together.
    const std::vector<Case> cases = {
        {AnalyticsStatus::Enabled, {"SetHasUserConsent true", "SetDoNotSell false"}},
        {AnalyticsStatus::Awaiting, {"SetHasUserConsent true", "SetDoNotSell false"}},
        {AnalyticsStatus::Disabled, {"SetHasUserConsent false", "SetDoNotSell true"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.status));
        AdapterRig rig;
        // This first status comes too early and must not be recorded as a call.
        rig.ads->OnShareAdsDataValueSet(test.status);
        EXPECT_THAT(rig.sdk.calls, IsEmpty()) << "an SDK that has not started is told nothing";
        // Only the flag is set and no start report is raised, so the start-up loads do not mix
        // with the two consent calls expected below.
        rig.sdk.initialized = true;
        rig.ads->OnShareAdsDataValueSet(test.status);
        EXPECT_EQ(rig.sdk.calls, test.calls);
    }
}

TEST(ApplovinAdManagerTest, TheBackOffDoublesFromTwoSecondsToAMinuteAndAHalf)
{
    // The delay is 2 to the power of the attempt, with the exponent held at 6: attempt 5 waits 32
    // s, attempt 6 waits 64 s, and attempt 50 still waits 64 s instead of growing out of range.
    const std::vector<std::pair<std::uint32_t, double>> delays = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {50, 64}};
    for (const auto& [attempt, seconds] : delays)
        EXPECT_EQ(ApplovinAdManager::RetryDelaySeconds(attempt), seconds) << attempt;
}

TEST(ApplovinAdManagerTest, AFailedRewardedLoadIsRetriedWithTheBackOffForever)
{
    AdapterRig rig;
    rig.SdkInitialized();
    const IMaxSdk::ErrorInfo noFill{IMaxSdk::ErrorCode::NoFill, ""};
    std::vector<double> waits;
    // Eight failures cover the six doubling steps and two more at the limit, which shows that
    // rewarded loads do not stop being retried there.
    for (int failure = 0; failure < 8; ++failure) {
        rig.sdk.Rewarded.OnAdLoadFailedEvent.Raise("rewarded", noFill);
        // The 70 s limit lies above the longest wait of 64 s, so each retry is seen. Rounding
        // removes the small surplus of a wait that ends on a frame.
        waits.push_back(std::round(rig.SecondsUntil("LoadRewardedAd", 70)));
    }
    EXPECT_THAT(waits, ElementsAre(2, 4, 8, 16, 32, 64, 64, 64));

    // A loaded video starts the count again.
    rig.sdk.Rewarded.OnAdLoadedEvent.Raise("rewarded", nullptr);
    // The count falls back to 0, so the next failure is attempt 1 again and waits 2 s instead of
    // 64 s.
    EXPECT_EQ(rig.ads->rewardedRetryAttempt(), 0u);
    rig.sdk.Rewarded.OnAdLoadFailedEvent.Raise("rewarded", noFill);
    EXPECT_EQ(std::round(rig.SecondsUntil("LoadRewardedAd", 70)), 2);
}

TEST(ApplovinAdManagerTest, AFailedInterstitialLoadIsRetriedUntilTheConfiguredMaximum)
{
    // Unlike rewarded loads, interstitial ones have a limit, lowered here to 3 to keep the test
    // short.
    AdapterRig rig(AdapterRig::Settings({{"m_interstitialReloadMaxAttempts", 3}}));
    rig.SdkInitialized();
    const IMaxSdk::ErrorInfo noFill{IMaxSdk::ErrorCode::NoFill, ""};
    std::vector<double> waits;
    // The first three failures wait 2, 4 and 8 s. The fourth is over the limit and no load follows
    // within 70 s, which SecondsUntil answers with -1.
    for (int failure = 0; failure < 4; ++failure) {
        rig.sdk.Interstitial.OnAdLoadFailedEvent.Raise("inter", noFill);
        waits.push_back(std::round(rig.SecondsUntil("LoadInterstitial", 70)));
    }
    EXPECT_THAT(waits, ElementsAre(2, 4, 8, -1));
    // Giving up is logged as information, not as a warning or an error.
    EXPECT_THAT(rig.log.Texts(Engine::LogLevel::Info), Contains("Max interstitial reload attempts reached"));
}

TEST(ApplovinAdManagerTest, OfflineTheLoadsWaitAndAskAgainEveryTenSeconds)
{
    AdapterRig rig;
    rig.reachability.reachability = Reach::NotReachable; // and no probe address: offline
    // The start report sends the rewarded load straight away even offline, while the interstitial
    // load and the banner first wait for a network.
    rig.SdkInitialized();
    EXPECT_EQ(rig.sdk.Count("LoadRewardedAd"), 1) << "the rewarded load does not wait";
    EXPECT_EQ(rig.sdk.Count("LoadInterstitial"), 0);
    EXPECT_EQ(rig.sdk.Count("CreateBanner"), 0);

    // A failed rewarded load waits for the network before its back-off starts.
    rig.sdk.Rewarded.OnAdLoadFailedEvent.Raise("rewarded", {IMaxSdk::ErrorCode::NoNetwork, ""});
    // The checks at 0, 10 and 20 s all find no network. The attempt count stays at 0 meanwhile, so
    // time spent offline does not lengthen the later back-off.
    rig.Pass(25);
    EXPECT_EQ(rig.sdk.Count("LoadInterstitial"), 0);
    EXPECT_EQ(rig.sdk.Count("LoadRewardedAd"), 1);
    EXPECT_EQ(rig.ads->rewardedRetryAttempt(), 0u);

    rig.reachability.reachability = Reach::ReachableViaCarrierDataNetwork;
    // Asked at 0, 10, 20, 30 s: back online at 25 s, the loads go at the check at 30 s.
    EXPECT_NEAR(rig.SecondsUntil("LoadInterstitial", 11), 5, 0.05);
    // The banner waited for the same check as the interstitial and is created once, not once for
    // each check that failed.
    EXPECT_EQ(rig.sdk.Count("CreateBanner"), 1);
    // The failure is counted only when the check finds a network, so the back-off of 2 s starts
    // there and the load follows at about 32 s.
    EXPECT_EQ(rig.ads->rewardedRetryAttempt(), 1u);
    EXPECT_NEAR(rig.SecondsUntil("LoadRewardedAd", 3), 2, 0.05) << "then the back-off";
}

// What each report of the SDK does in the core and beyond.
TEST(ApplovinAdManagerTest, EveryReportOfTheSdkReachesTheCore)
{
    // These records are named outside the table because its callbacks hold references to them and
    // pass on their addresses; they must live until the last case has run.
    const IMaxSdk::AdInfo rewarded = AdapterRig::Impression("rewarded", "REWARDED", 0.02);
    const IMaxSdk::AdInfo inter = AdapterRig::Impression("inter", "INTER", 0.01);
    const IMaxSdk::AdInfo banner = AdapterRig::Impression("banner", "BANNER", 0.001);
    const IMaxSdk::ErrorInfo failed{IMaxSdk::ErrorCode::AdDisplayFailed, ""};
    // Report raises a single SDK event. The three lists are what must follow from it:
    // notifications to the core, analytics events, and calls back into the SDK, each in exact
    // order.
    struct Case {
        const char* name;
        std::function<void(IMaxSdk&)> report;
        std::vector<std::string> notifications;
        std::vector<std::string> events;
        std::vector<std::string> sdkCalls;
    };
    // Each row starts from a fresh rig, so a hidden video has had no reward and counts as
    // canceled. Hidden and failed full-screen adverts both request the next load at once. The show
    // events do not go out on display: the rewarded one is sent with the reward and the
    // interstitial one when it is hidden. A failed banner load leads to nothing at all.
    const std::vector<Case> cases = {
        {"rewarded loaded", [](IMaxSdk& sdk) { sdk.Rewarded.OnAdLoadedEvent.Raise("rewarded", nullptr); }, {"available true"}, {}, {}},
        {"rewarded displayed", [&](IMaxSdk& sdk) { sdk.Rewarded.OnAdDisplayedEvent.Raise("rewarded", &rewarded); }, {"started"}, {}, {}},
        {"rewarded reward received", [&](IMaxSdk& sdk) { sdk.Rewarded.OnAdReceivedRewardEvent.Raise("rewarded", {"coins", 5}, &rewarded); },
         {"rewarded"}, {"ad_rewarded_show"}, {}},
        {"rewarded hidden", [&](IMaxSdk& sdk) { sdk.Rewarded.OnAdHiddenEvent.Raise("rewarded", &rewarded); },
         {"closed", "canceled", "available false"}, {"ad_rewarded_cancel"}, {"LoadRewardedAd rewarded"}},
        {"rewarded display failed", [&](IMaxSdk& sdk) { sdk.Rewarded.OnAdDisplayFailedEvent.Raise("rewarded", failed, &rewarded); },
         {"rewarded show failed", "available false"}, {"ad_rewarded_fail fail_reason=AdDisplayFailed"}, {"LoadRewardedAd rewarded"}},
        {"rewarded clicked", [&](IMaxSdk& sdk) { sdk.Rewarded.OnAdClickedEvent.Raise("rewarded", &rewarded); }, {"rewarded clicked"},
         {"ad_impression_click_max"}, {}},
        {"interstitial loaded", [&](IMaxSdk& sdk) { sdk.Interstitial.OnAdLoadedEvent.Raise("inter", &inter); }, {}, {}, {}},
        {"interstitial hidden", [&](IMaxSdk& sdk) { sdk.Interstitial.OnAdHiddenEvent.Raise("inter", &inter); }, {"interstitial closed"},
         {"ad_interstitial_show"}, {"LoadInterstitial inter"}},
        {"interstitial display failed", [&](IMaxSdk& sdk) { sdk.Interstitial.OnAdDisplayFailedEvent.Raise("inter", failed, &inter); },
         {"interstitial show failed"}, {"ad_interstitial_fail fail_reason=AdDisplayFailed"}, {"LoadInterstitial inter"}},
        {"interstitial clicked", [&](IMaxSdk& sdk) { sdk.Interstitial.OnAdClickedEvent.Raise("inter", &inter); }, {"interstitial clicked"},
         {"ad_impression_click_max"}, {}},
        {"banner loaded", [&](IMaxSdk& sdk) { sdk.Banner.OnAdLoadedEvent.Raise("banner", &banner); }, {"banner loaded"}, {}, {}},
        {"banner load failed", [](IMaxSdk& sdk) { sdk.Banner.OnAdLoadFailedEvent.Raise("banner", {IMaxSdk::ErrorCode::NoFill, ""}); }, {}, {}, {}},
        {"banner clicked", [&](IMaxSdk& sdk) { sdk.Banner.OnAdClickedEvent.Raise("banner", &banner); }, {"banner clicked"},
         {"ad_impression_click_max"}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AdapterRig rig;
        std::vector<std::string> notifications;
        // Holds the subscriptions until the case ends, so every notice raised by the report can be
        // written down.
        std::vector<Engine::Subscription> kept;
        // The inner callback copies the text pointer, because the parameter is gone once this
        // helper has returned, but refers to the list, which lives as long as the case.
        const auto note = [&](const char* what) { return [&notifications, what] { notifications.push_back(what); }; };
        auto& ads = *rig.ads;
        // This event carries a value, so it needs a callback of its own that writes down which way
        // availability changed.
        kept.push_back(ads.EventRewardedVideoAvailabilityChanged.Subscribe(
            [&](bool available) { notifications.push_back(available ? "available true" : "available false"); }));
        kept.push_back(ads.EventRewardedVideoAdStarted.Subscribe(note("started")));
        kept.push_back(ads.EventRewardedVideoAdRewarded.Subscribe(note("rewarded")));
        kept.push_back(ads.EventRewardedVideoAdClosed.Subscribe(note("closed")));
        kept.push_back(ads.EventRewardedVideoAdCanceled.Subscribe(note("canceled")));
        kept.push_back(ads.EventRewardedVideoAdShowFailed.Subscribe(note("rewarded show failed")));
        kept.push_back(ads.EventRewardedVideoAdClicked.Subscribe(note("rewarded clicked")));
        kept.push_back(ads.EventInterstitialAdClosed.Subscribe(note("interstitial closed")));
        kept.push_back(ads.EventInterstitialAdShowFailed.Subscribe(note("interstitial show failed")));
        kept.push_back(ads.EventInterstitialAdClicked.Subscribe(note("interstitial clicked")));
        kept.push_back(ads.EventBannerLoaded.Subscribe(note("banner loaded")));
        kept.push_back(ads.EventBannerAdClicked.Subscribe(note("banner clicked")));
        // The SDK's start is never reported in this test, so no start-up load appears among the
        // calls.
        test.report(rig.sdk);
        EXPECT_EQ(notifications, test.notifications);
        std::vector<std::string> events;
        for (const auto& sent : rig.analytics.sent) {
            std::string text = sent.name;
            // Find gives null when the parameter is absent, so only the failure events carry a
            // reason in their text.
            if (const auto* reason = sent.parameters.Find("fail_reason"))
                text += " fail_reason=" + reason->ToString();
            events.push_back(text);
        }
        EXPECT_EQ(events, test.events);
        EXPECT_EQ(rig.sdk.calls, test.sdkCalls);
        // Longer than the longest back-off of 64 s, so a retry wrongly scheduled by the report
        // would have shown up by now.
        rig.Pass(70);
        EXPECT_EQ(rig.sdk.calls, test.sdkCalls) << "no retry follows";
    }
}

TEST(ApplovinAdManagerTest, APaidImpressionIsReportedToEachServiceInOrder)
{
    for (const bool withLogger : {true, false}) {
        SCOPED_TRACE(withLogger ? "with a revenue logger" : "with none bound");
        AdapterRig rig(AdapterRig::Settings(), nullptr, withLogger);
        // The helper fills in the rest of the record, such as the House network and the creative
        // hints-1, which the expectations below repeat.
        const IMaxSdk::AdInfo info = AdapterRig::Impression("inter", "INTER", 0.0125);
        rig.sdk.Interstitial.OnAdRevenuePaidEvent.Raise("inter", &info);

        // An ASSERT, because the lines below index the list and must not run when it is shorter.
        // The single paid event results in three analytics events.
        ASSERT_EQ(rig.analytics.sent.size(), 3u);
        const auto& impression = rig.analytics.sent[0];
        EXPECT_EQ(impression.name, "ad_impression");
        EXPECT_EQ(impression.type, AnalyticsType::Firebase);
        EXPECT_FALSE(impression.defaults);
        EXPECT_EQ(impression.parameters, (AnalyticsParameters{{"ad_platform", "AppLovin"}, {"ad_source", "House"}, {"ad_unit_name", "inter"},
                                                              {"ad_format", "INTER"}, {"value", 0.0125}, {"currency", "USD"}}));
        // The in-house event takes more of the record than the Firebase one: placement, creative,
        // network placement, the precision of the revenue and the waterfall text. It has no
        // currency.
        const auto& show = rig.analytics.sent[1];
        EXPECT_EQ(show.name, "ad_impression_show_max");
        EXPECT_EQ(show.type, AnalyticsType::Inhouse);
        EXPECT_FALSE(show.defaults);
        EXPECT_EQ(show.parameters, (AnalyticsParameters{{"placement", ""}, {"revenue", 0.0125}, {"creative_id", "hints-1"},
                                                        {"network_name", "House"}, {"network_placement", "house_hints"}, {"ad_unit_id", "inter"},
                                                        {"ad_format", "INTER"}, {"revenue_precision", "publisher_defined"},
                                                        {"waterfall_info", R"({"name":"House"})"}}));
        // Goes to Firebase as well, but carries only the amount and its currency.
        const auto& value = rig.analytics.sent[2];
        EXPECT_EQ(value.name, "max_ad_impression");
        EXPECT_EQ(value.type, AnalyticsType::Firebase);
        EXPECT_EQ(value.parameters, (AnalyticsParameters{{"value", 0.0125}, {"currency", "USD"}}));

        // The logger is optional: without one the three analytics events above must still be the
        // same, and nothing is logged as revenue.
        ASSERT_EQ(rig.logger.revenues.size(), withLogger ? 1u : 0u);
        if (withLogger) {
            const auto& revenue = rig.logger.revenues[0];
            EXPECT_EQ(revenue.network, "House");
            EXPECT_EQ(revenue.revenue, 0.0125);
            EXPECT_EQ(revenue.currency, "USD");
            EXPECT_EQ(revenue.additional,
                      (AnalyticsParameters{{"network_placement", "house_hints"}, {"ad_unit_id", "inter"}, {"ad_format", "INTER"}}));
        }
    }
}

TEST(ApplovinAdManagerTest, AnImpressionWithoutItsRecordIsLoggedAndReportedNowhere)
{
    AdapterRig rig;
    // The SDK's record is a pointer that can be null, and the adapter must get through that
    // without reading it.
    rig.sdk.Rewarded.OnAdRevenuePaidEvent.Raise("rewarded", nullptr);
    EXPECT_THAT(rig.analytics.sent, IsEmpty());
    EXPECT_THAT(rig.logger.revenues, IsEmpty());
    EXPECT_EQ(rig.cache->Data.EventsCount, 0);
    // Two receivers handle a paid impression and each checks the record for itself, so the same
    // message is expected twice.
    EXPECT_THAT(rig.log.Errors(), ElementsAre("Max adInfo is null", "Max adInfo is null")) << "the report, and the revenue cache";
}

TEST(ApplovinAdManagerTest, TheAdReviewIdGoesToTheInhouseServiceWithTheImpression)
{
    AdapterRig rig;
    const IMaxSdk::AdInfo info = AdapterRig::Impression("banner", "BANNER", 0.001);
    // The review id arrives as an argument of its own beside the record, and the ad unit it was
    // raised for is reported with it.
    rig.sdk.Banner.OnAdReviewCreativeIdGeneratedEvent.Raise("banner", "review-7", &info);
    // A single event: the review id is not treated as a paid impression, which would have sent
    // three.
    ASSERT_EQ(rig.analytics.sent.size(), 1u);
    EXPECT_EQ(rig.analytics.sent[0].name, "ad_review_max");
    EXPECT_EQ(rig.analytics.sent[0].type, AnalyticsType::Inhouse);
    // The same nine fields as the in-house impression event, followed by the review id and the ad
    // unit it belongs to.
    EXPECT_EQ(rig.analytics.sent[0].parameters,
              (AnalyticsParameters{{"placement", ""}, {"revenue", 0.001}, {"creative_id", "hints-1"}, {"network_name", "House"},
                                   {"network_placement", "house_hints"}, {"ad_unit_id", "banner"}, {"ad_format", "BANNER"},
                                   {"waterfall_info", R"({"name":"House"})"}, {"revenue_precision", "publisher_defined"},
                                   {"creative_adreview_id", "review-7"}, {"ad_unit_adreview_id", "banner"}}));
}

TEST(ApplovinAdManagerTest, FullScreenImpressionsFeedTheRevenueCacheAndBannersOnlyWhenAskedTo)
{
    struct Case {
        const char* name;
        bool forBanners;
        bool ios;
        std::int32_t cached;
    };
    // Four paid impressions are raised in each row. By default the interstitial and the rewarded
    // video count, making 2; with banners switched on there are 3. The platform switch overrides
    // the banner one: the last row asks for banners and still caches 0.
    const std::vector<Case> cases = {
        {"the defaults: interstitials and rewarded videos", false, true, 2},
        {"banners too", true, true, 3},
        {"switched off for this platform", true, false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The desktop counts as the platform of the other switch, as the unit ids do.
        AdapterRig rig(AdapterRig::Settings({{"m_sendAdImpressionRoasValueForBanners", test.forBanners},
                                             {"m_sendAdImpressionRoasValueIOS", test.ios},
                                             {"m_sendAdImpressionRoasValueAndroid", !test.ios}}));
        // One record serves all four reports, so what decides is the event group that raises it
        // and not the format or unit id inside the record.
        const IMaxSdk::AdInfo info = AdapterRig::Impression("any", "ANY", 0.01);
        rig.sdk.Interstitial.OnAdRevenuePaidEvent.Raise("inter", &info);
        rig.sdk.Rewarded.OnAdRevenuePaidEvent.Raise("rewarded", &info);
        rig.sdk.Banner.OnAdRevenuePaidEvent.Raise("banner", &info);
        // Never counted in these rows, not even where banners are: with them the total is 3, not
        // 4.
        rig.sdk.MRec.OnAdRevenuePaidEvent.Raise("mrec", &info);
        EXPECT_EQ(rig.cache->Data.EventsCount, test.cached);
    }
}

TEST(ApplovinAdManagerTest, GoingToTheBackgroundSendsTheRevenueUnlessAFullScreenAdvertCausedIt)
{
    AdapterRig rig;
    rig.SdkInitialized();
    // Lets the adapter find a loaded video, so that the request below gets as far as the SDK.
    rig.sdk.rewardedReady = true;
    const IMaxSdk::AdInfo info = AdapterRig::Impression("rewarded", "REWARDED", 0.02);
    const auto roasEvents = [&] {
        return std::count_if(rig.analytics.sent.begin(), rig.analytics.sent.end(), [](const auto& sent) { return sent.name == "ad_impression_roas_value"; });
    };
    // One trip to the background and back, with a frame after each change so that the pause and
    // the return are both processed.
    const auto background = [&] {
        rig.runtime.application().SetPause(true);
        rig.frames.Frame();
        rig.runtime.application().SetPause(false);
        rig.frames.Frame();
    };

    rig.ads->TryShowRewardedVideo({}, {}, {}, {}, "FreeHint", std::nullopt);
    EXPECT_THAT(rig.sdk.calls, Contains("ShowRewardedAd rewarded"));
    // Puts one impression into the cache, so the two trips to the background below have something
    // to send or to keep.
    rig.sdk.Rewarded.OnAdRevenuePaidEvent.Raise("rewarded", &info);
    background(); // the video itself takes the game to the background
    EXPECT_EQ(roasEvents(), 0);
    // The revenue is kept and not dropped, so it can go out with a later pause.
    EXPECT_EQ(rig.cache->Data.EventsCount, 1);

    // Hiding the video ends the full-screen state. The next pause is then the player's own, so it
    // sends the cached revenue and empties the cache.
    rig.sdk.Rewarded.OnAdHiddenEvent.Raise("rewarded", &info);
    background();
    EXPECT_EQ(roasEvents(), 1);
    EXPECT_EQ(rig.cache->Data.EventsCount, 0);
    // The adapter logs both directions, and the values are written with a capital letter.
    EXPECT_THAT(rig.log.Texts(Engine::LogLevel::Info), Contains("ApplovinAdManager.OnApplicationPause value: True"));
    EXPECT_THAT(rig.log.Texts(Engine::LogLevel::Info), Contains("ApplovinAdManager.OnApplicationPause value: False"));
}

} // namespace
