/*
 * Exercises the advert manager's rules on when a video, interstitial or banner may be shown, and
 * what the caller, the listeners and analytics are told. Each test builds its own AdCore, moves
 * time with Pass, and plays the part of the advert SDK by calling the ...AdEvent methods by hand.
 * Results are read from separate records: `transcript` for callbacks and core events in order,
 * Events() for analytics, `calls` for what was asked of the SDK, and the log. Many tests clear
 * some of these halfway, so that later checks cover just the last step.
 */
#include "support/AdCore.h"

#include <gmock/gmock.h>

#include <optional>

namespace {

using Quorvane::Core::Ads::AdType;
using Quorvane::Core::Ads::IAds;
using Quorvane::Core::Platform::Analytics::AnalyticsParameters;
using Quorvane::Core::Platform::Analytics::AnalyticsType;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(AbstractAdManagerTest, TheTableIsBuiltFromTheConfigurationAndWaitsUntilTheAdapterRestartsIt)
{
    // The second argument keeps the cooldowns from being started, unlike in the other tests: the
    // table has both entries but neither is running.
    AdCore t(AdCore::Settings(), false);
    EXPECT_EQ(t.ads->cooldowns().size(), 2u);
    EXPECT_FALSE(t.ads->IsCooldownCompleted("inter"));
    EXPECT_FALSE(t.ads->IsCooldownCompleted("reward"));
    // An hour is far more than any configured cooldown, so the refusal cannot be a matter of
    // waiting longer.
    t.Pass(3600);
    EXPECT_FALSE(t.RequestInterstitial()) << "no advert passes a cooldown that was never started";
    EXPECT_THAT(t.log.Texts(Engine::LogLevel::Info), Contains("Interstitial Cooldown"));
    // Clearing a cooldown starts it again from its full length, which is what brings an unstarted
    // one to life.
    t.ads->ClearCooldowns(AdType::Reward);
    EXPECT_TRUE(t.ads->IsCooldownCompleted("reward")) << "a cooldown of 0 completes as it starts";
}

// The guard in front of every rewarded request: what it refuses, and what it says.
TEST(AbstractAdManagerTest, TheRewardedGuardRefusesWhileShowingAndForHalfASecondAfterwards)
{
    struct Case {
        const char* name;
        bool videoLoaded;
        bool showingAlready;
        std::optional<double> sinceLastCallback; // none: no callback yet
        bool accepted;
        std::vector<std::string> events;
    };
    // The limit itself is still refused: 0.5 s fails and 0.6 s passes. Of the refusals, the one
    // for a missing video is sent to analytics; those for a video on screen or a recent callback
    // reach the caller alone.
    const std::vector<Case> cases = {
        {"the first request after start-up", true, false, std::nullopt, true, {"ad_rewarded_start placement=FreeHint"}},
        {"while a video is being shown", true, true, std::nullopt, false, {}},
        {"0.4 s after the last callback", true, false, 0.4, false, {}},
        {"exactly 0.5 s after the last callback", true, false, 0.5, false, {}},
        {"0.6 s after the last callback", true, false, 0.6, true, {"ad_rewarded_start placement=FreeHint"}},
        {"with no video loaded", false, false, std::nullopt, false, {"ad_rewarded_fail fail_reason=RewardedVideo is not ready placement=FreeHint"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AdCore fixture;
        fixture.Pass(1.0);
        fixture.ads->rewardedReady = test.videoLoaded;
        // A first request that is never closed leaves its video on screen for the guard to see.
        if (test.showingAlready)
            fixture.RequestRewarded("Earlier");
        if (test.sinceLastCallback) {
            // Starts the half second directly, without having to play a whole video first.
            fixture.checker().RewardVideoCallback();
            fixture.Pass(*test.sinceLastCallback);
        }
        // Drops what the setup recorded, so the checks see the request under test alone. `calls`
        // is not cleared.
        fixture.analytics.sent.clear();
        fixture.transcript.clear();
        fixture.RequestRewarded();
        // An accepted request leaves the transcript empty, because no SDK event has been played to
        // answer it yet.
        EXPECT_EQ(fixture.transcript, test.accepted ? std::vector<std::string>{} : std::vector<std::string>{"error -1"});
        EXPECT_EQ(fixture.Events(), test.events);
        // The setup's own show is still in `calls`, hence the extra 1 when a video was already
        // showing.
        EXPECT_EQ(fixture.Calls("ShowRewardedVideo"), (test.accepted ? 1 : 0) + (test.showingAlready ? 1 : 0));
    }
}

TEST(AbstractAdManagerTest, ASkippedRewardedVideoSucceedsThenClosesAtOnceAndSendsNothing)
{
    AdCore t;
    t.ads->SetIsSkipRewardedVideo(true);
    t.RequestRewarded();
    EXPECT_THAT(t.transcript, ElementsAre("success", "closed"));
    EXPECT_THAT(t.analytics.sent, IsEmpty());
    // The SDK is not touched at all; the success and the close come from the manager itself.
    EXPECT_THAT(t.ads->calls, IsEmpty());
    EXPECT_THAT(t.log.Texts(Engine::LogLevel::Warning), ElementsAre("WARNING: Rewarded ad skipped. You can disable the function in the SRDebugger."));
    EXPECT_FALSE(t.checker().IsUnderShowing());
}

TEST(AbstractAdManagerTest, AVideoWatchedToTheEndRewardsThenClosesAndOpensTheGuard)
{
    AdCore t;
    // Adds the core's events to the transcript among the caller's callbacks, so their relative
    // order can be checked too.
    t.ListenToTheCore();
    t.RequestRewarded();
    EXPECT_TRUE(t.checker().IsUnderShowing());
    t.ads->RewardedVideoAdOpenedEvent();
    t.ads->RewardedVideoAdRewardedEvent();
    t.ads->RewardedVideoAdClosedEvent();
    // For each SDK report the caller's callback runs before the core event: "success" before the
    // rewarded event, "closed" before the closed one.
    EXPECT_THAT(t.transcript, ElementsAre("EventRewardedVideoAdRequested", "EventRewardedVideoAdStarted", "success", "EventRewardedVideoAdRewarded",
                                        "closed", "EventRewardedVideoAdClosed"));
    EXPECT_THAT(t.Events(), ElementsAre("ad_rewarded_start placement=FreeHint", "ad_rewarded_show placement=FreeHint"));
    EXPECT_EQ(t.analytics.sent[0].type, AnalyticsType::Default);
    EXPECT_TRUE(t.analytics.sent[0].defaults);
    EXPECT_FALSE(t.checker().IsUnderShowing());

    // Each callback ran once: a late duplicate report finds nothing to call.
    t.transcript.clear();
    t.ads->RewardedVideoAdRewardedEvent();
    t.ads->RewardedVideoAdClosedEvent();
    // The core events are raised again for the late reports; it is the caller's callbacks that are
    // used up.
    EXPECT_THAT(t.transcript, ElementsAre("EventRewardedVideoAdRewarded", "EventRewardedVideoAdClosed"));
}

TEST(AbstractAdManagerTest, AVideoClosedWithoutItsRewardReportsTheCloseThenTheCancel)
{
    AdCore t;
    t.ListenToTheCore();
    t.RequestRewarded();
    t.ads->RewardedVideoAdOpenedEvent();
    // Drops the entries for the request and the opening, so the list below starts at the close.
    t.transcript.clear();
    t.ads->RewardedVideoAdClosedEvent();
    EXPECT_THAT(t.transcript, ElementsAre("closed", "EventRewardedVideoAdClosed", "canceled", "EventRewardedVideoAdCanceled"));
    // Opening the video sends no analytics: there is no ad_rewarded_show here, while a video that
    // earned its reward has one.
    EXPECT_THAT(t.Events(), ElementsAre("ad_rewarded_start placement=FreeHint", "ad_rewarded_cancel placement=FreeHint"));
}

TEST(AbstractAdManagerTest, ClosingARewardedVideoRestartsTheInterstitialCooldownsWhenConfigured)
{
    for (const bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "reset after a rewarded video" : "left alone");
        AdCore fixture(AdCore::Settings({{"m_resetIntersAfterRewardVideo", reset}}));
        // Uses 20 of the 30 seconds, so a restart (30 left) and no restart (10 left) give clearly
        // different results.
        fixture.Pass(20);
        fixture.RequestRewarded();
        fixture.ads->RewardedVideoAdOpenedEvent();
        // No reward was reported before this close, so closing is enough to restart the cooldown.
        fixture.ads->RewardedVideoAdClosedEvent();
        const auto& inter = fixture.ads->cooldowns().at("inter");
        EXPECT_NEAR(inter.SecondsLeft(), reset ? 30.0 : 10.0, 1e-6);
    }
}

TEST(AbstractAdManagerTest, ARewardedCooldownThatHasNotRunOutRefusesAndSaysWhy)
{
    // Type 0 is the interstitial and 1 the rewarded video. The rewarded cooldown is 20 s here, so
    // the request straight after start-up comes too early.
    AdCore t(AdCore::Settings({{"m_cooldownConfigs",
                     {{{"m_id", "inter"}, {"m_adsType", 0}, {"m_cooldown", 30}}, {{"m_id", "reward"}, {"m_adsType", 1}, {"m_cooldown", 20}}}}}));
    t.RequestRewarded();
    EXPECT_THAT(t.transcript, ElementsAre("error -1"));
    // Analytics gets the same reason as for a video that is not loaded; the logged warning is what
    // tells the two refusals apart.
    EXPECT_THAT(t.Events(), ElementsAre("ad_rewarded_fail fail_reason=RewardedVideo is not ready placement=FreeHint"));
    EXPECT_THAT(t.log.Texts(Engine::LogLevel::Warning), ElementsAre("Reward video cooldown"));
    EXPECT_FALSE(t.checker().IsUnderShowing()) << "the refusal opens the guard again";

    // No video loaded is the same refusal, by the guard, without the cooldown's warning.
    t.Pass(21);
    t.ads->rewardedReady = false;
    t.transcript.clear();
    t.analytics.sent.clear();
    // Leaves the other callbacks empty and records the bare error, which is why "-1" appears here
    // without the "error " in front.
    t.ads->TryShowRewardedVideo({}, {}, {}, [&t](const std::string& error) { t.transcript.push_back(error); }, "", std::nullopt);
    EXPECT_THAT(t.transcript, ElementsAre("-1"));
    EXPECT_THAT(t.Events(), ElementsAre("ad_rewarded_fail fail_reason=RewardedVideo is not ready")) << "no placement, no parameter";
    // The log was not cleared, so this single entry is the one from the first request.
    EXPECT_THAT(t.log.Texts(Engine::LogLevel::Warning), ElementsAre("Reward video cooldown"));
}

TEST(AbstractAdManagerTest, AVideoTheSdkCannotShowReportsItsErrorOnce)
{
    AdCore t;
    t.ListenToTheCore();
    t.RequestRewarded();
    t.transcript.clear();
    t.analytics.sent.clear();
    // Reported twice on purpose: the caller's error callback runs for the first report alone,
    // while the core event and the analytics event follow both.
    t.ads->RewardedVideoAdShowFailedEvent("AdDisplayFailed");
    t.ads->RewardedVideoAdShowFailedEvent("AdDisplayFailed");
    EXPECT_THAT(t.transcript, ElementsAre("error AdDisplayFailed", "EventRewardedVideoAdShowFailed", "EventRewardedVideoAdShowFailed"));
    EXPECT_THAT(t.Events(), ElementsAre("ad_rewarded_fail fail_reason=AdDisplayFailed placement=FreeHint",
                                      "ad_rewarded_fail fail_reason=AdDisplayFailed placement=FreeHint"));
    // A failed show has to open the guard again, or each later request would be refused as if a
    // video were still on screen.
    EXPECT_FALSE(t.checker().IsUnderShowing());
}

TEST(AbstractAdManagerTest, AnInterstitialIsShownOnlyPastItsCooldownAndWhenLoaded)
{
    struct Case {
        const char* name;
        double played;
        bool loaded;
        bool skip;
        bool shown;
        std::vector<std::string> transcript;
        std::vector<std::string> events;
    };
    // The interstitial cooldown is 30 s, so 31 is past it and 10 is not. A refusal by the cooldown
    // sends nothing, whereas a missing advert is reported as a failure. The skip switch comes
    // before the cooldown: at 10 s the caller still gets "closed", though the request returns
    // false.
    const std::vector<Case> cases = {
        {"past its cooldown and loaded", 31, true, false, true, {"EventInterstitialAdRequested"}, {"ad_interstitial_start placement=GameStart"}},
        {"during its cooldown", 10, true, false, false, {}, {}},
        {"not loaded", 31, false, false, false, {}, {"ad_interstitial_fail fail_reason=Interstitial is not ready placement=GameStart"}},
        {"skipped by the debug switch", 10, true, true, false, {"closed"}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AdCore fixture;
        fixture.ListenToTheCore();
        fixture.Pass(test.played);
        fixture.ads->interstitialReady = test.loaded;
        fixture.ads->SetIsSkipInterstitial(test.skip);
        EXPECT_EQ(fixture.RequestInterstitial(), test.shown);
        EXPECT_EQ(fixture.transcript, test.transcript);
        EXPECT_EQ(fixture.Events(), test.events);
    }
}

TEST(AbstractAdManagerTest, TheNeededEventCarriesThePlacementOfThePreviousShow)
{
    AdCore t(AdCore::Settings({{"m_enabledInterNeededEvent", true}}));
    t.Pass(31);
    EXPECT_TRUE(t.RequestInterstitial("GameStart"));
    // Closing restarts the cooldown, so another 31 s must pass before the second request.
    t.ads->InterstitialAdClosedEvent();
    t.Pass(31);
    EXPECT_TRUE(t.RequestInterstitial("after_result_screen"));
    // The needed event is sent ahead of the start and takes its placement from the show before it.
    // The first has none to give, and the second says GameStart although the request is for
    // after_result_screen.
    EXPECT_THAT(t.Events(), ElementsAre("ad_interstitial_needed", "ad_interstitial_start placement=GameStart",
                                      "ad_interstitial_show placement=GameStart", "ad_interstitial_needed placement=GameStart",
                                      "ad_interstitial_start placement=after_result_screen"));
}

TEST(AbstractAdManagerTest, AClosedInterstitialRestartsItsCooldownAndLoadsTheNext)
{
    AdCore t;
    t.ListenToTheCore();
    t.Pass(31);
    ASSERT_TRUE(t.RequestInterstitial());
    t.transcript.clear();
    t.ads->InterstitialAdClosedEvent();
    EXPECT_THAT(t.transcript, ElementsAre("closed", "EventInterstitialAdClosed"));
    // No opening was reported here, so it is the close that sends ad_interstitial_show.
    EXPECT_THAT(t.Events(), ElementsAre("ad_interstitial_start placement=GameStart", "ad_interstitial_show placement=GameStart"));
    // The load is the last call made, so the next advert is being fetched as soon as this one is
    // gone.
    EXPECT_EQ(t.ads->calls.back(), "LoadInterstitial");
    EXPECT_NEAR(t.ads->cooldowns().at("inter").SecondsLeft(), 30.0, 1e-6);
    EXPECT_FALSE(t.RequestInterstitial()) << "the cooldown runs again";

    // A failed show reports the error once and loads the next as well.
    t.Pass(31);
    ASSERT_TRUE(t.RequestInterstitial("SettingsOpened"));
    t.transcript.clear();
    t.analytics.sent.clear();
    t.ads->InterstitialAdShowFailedEvent("AdDisplayFailed");
    t.ads->InterstitialAdShowFailedEvent("AdDisplayFailed");
    // The error callback runs once for the two reports. The order differs from the rewarded
    // video's: here the core event comes before the caller's error.
    EXPECT_THAT(t.transcript, ElementsAre("EventInterstitialAdShowFailed", "error AdDisplayFailed", "EventInterstitialAdShowFailed"));
    EXPECT_EQ(t.Events().front(), "ad_interstitial_fail fail_reason=AdDisplayFailed placement=SettingsOpened");
    // One load after the close and one after each of the two failure reports.
    EXPECT_EQ(t.Calls("LoadInterstitial"), 3);
}

// Which cooldown a show uses, and what a configuration that cannot tell says.
TEST(AbstractAdManagerTest, ACooldownIsFoundByIdOrAsTheOnlyOneOfItsType)
{
    struct Case {
        const char* name;
        nlohmann::json cooldowns;
        std::optional<std::string> id;
        bool interstitialShown;
        const char* error; // empty: none
    };
    // A cooldown of 0 is complete at once, so in these cases the result depends on finding the
    // entry and not on time.
    const nlohmann::json oneEach = {{{"m_id", "inter"}, {"m_adsType", 0}, {"m_cooldown", 0}}, {{"m_id", "reward"}, {"m_adsType", 1}, {"m_cooldown", 0}}};
    const std::vector<Case> cases = {
        {"the only one of its type", oneEach, std::nullopt, true, ""},
        {"by its id", oneEach, "inter", true, ""},
        {"an id nobody configured", oneEach, "gone", false, "Can't find cooldown config with id gone"},
        {"an id of the other type", oneEach, "reward", false, "Cooldown config with id reward has wrong ad type"},
        {"two of the type and no id",
         {{{"m_id", "a"}, {"m_adsType", 0}, {"m_cooldown", 0}}, {{"m_id", "b"}, {"m_adsType", 0}, {"m_cooldown", 0}}},
         std::nullopt, false, "Unable to determine cooldown, specify param cooldownId"},
        {"none of the type", {{{"m_id", "reward"}, {"m_adsType", 1}, {"m_cooldown", 0}}}, std::nullopt, false,
         "Cooldown config with ad type Inter not exist!"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AdCore fixture(AdCore::Settings({{"m_cooldownConfigs", test.cooldowns}}));
        EXPECT_EQ(fixture.RequestInterstitial("GameStart", test.id), test.interstitialShown);
        // A failed lookup logs two errors, first its exact reason and then the general one from
        // the show. An empty `error` stands for a case that must log none.
        const std::vector<std::string> errors = *test.error ? std::vector<std::string>{test.error, "Can't find cooldown config for inter ad type"}
                                                            : std::vector<std::string>{};
        EXPECT_EQ(fixture.log.Errors(), errors);
    }
}

TEST(AbstractAdManagerTest, ARewardedRequestWithoutItsCooldownFailsToTheCallerAndOpensTheGuard)
{
    // Leaves out the rewarded entry altogether, which is a fault in the configuration and not a
    // wait.
    AdCore t(AdCore::Settings({{"m_cooldownConfigs", {{{"m_id", "inter"}, {"m_adsType", 0}, {"m_cooldown", 0}}}}}));
    t.RequestRewarded();
    // The caller gets the reason as text here, where an ordinary refusal gives -1.
    EXPECT_THAT(t.transcript, ElementsAre("error Can't find cooldown config for reward video"));
    EXPECT_THAT(t.log.Errors(), ElementsAre("Cooldown config with ad type Reward not exist!", "Can't find cooldown config for reward video"));
    EXPECT_FALSE(t.checker().IsUnderShowing());
}

TEST(AbstractAdManagerTest, TheCooldownControlsActByIdOrByTypeAndSayWhatTheyCannotFind)
{
    AdCore t;
    t.ads->ClearCooldown(std::nullopt);
    t.ads->ClearCooldown("gone");
    t.ads->StopCooldown(std::nullopt);
    t.ads->StopCooldown("gone");
    // An unknown id counts as not completed, so a mistyped id holds an advert back instead of
    // letting it through.
    EXPECT_FALSE(t.ads->IsCooldownCompleted("gone"));
    // The lists are compared whole: a null id is an error for both controls, and nothing beyond
    // these messages may be logged.
    EXPECT_THAT(t.log.Errors(), ElementsAre("Can't reset cooldown with id null", "Can't stop cooldown with id null",
                                          "Can't find cooldown config with id gone"));
    EXPECT_THAT(t.log.Texts(Engine::LogLevel::Warning), ElementsAre("Can't find cooldown with id gone"));

    // From here on stopping and clearing alternate, by id, by type and through the interstitial
    // shortcuts. Stopping makes the cooldown count as completed, and clearing makes it run again,
    // so each check would fail if the call before it did nothing.
    EXPECT_FALSE(t.ads->IsCooldownCompleted("inter"));
    t.ads->StopCooldown("inter");
    EXPECT_TRUE(t.ads->IsCooldownCompleted("inter"));
    t.ads->ClearCooldown("inter");
    EXPECT_FALSE(t.ads->IsCooldownCompleted("inter"));
    t.ads->StopCooldowns(AdType::Inter);
    EXPECT_TRUE(t.ads->IsCooldownCompleted("inter"));
    t.ads->ClearCooldowns(AdType::Inter);
    // Clearing puts the full 30 s back, whatever state the cooldown was in.
    EXPECT_NEAR(t.ads->cooldowns().at("inter").SecondsLeft(), 30.0, 1e-6);
    t.ads->StopInterstitialCooldown();
    EXPECT_TRUE(t.ads->IsCooldownCompleted("inter"));
    t.ads->ClearInterstitialTimer();
    EXPECT_FALSE(t.ads->IsCooldownCompleted("inter"));
    EXPECT_TRUE(t.ads->IsCooldownCompleted("reward")) << "the other type is left alone";
}

TEST(AbstractAdManagerTest, ABannerIsShownOnceLoadedAndLoadedOtherwise)
{
    AdCore t;
    t.ListenToTheCore();
    // With no banner loaded the request returns false and turns into a load.
    EXPECT_FALSE(t.ads->DisplayBanner());
    EXPECT_THAT(t.ads->calls, ElementsAre("LoadBanner"));
    // Loading does not show the banner by itself; it takes a second DisplayBanner, as the order of
    // the calls below confirms.
    t.ads->BannerAdLoadedEvent();
    EXPECT_TRUE(t.ads->IsBannerLoaded());
    EXPECT_THAT(t.transcript, ElementsAre("EventBannerLoaded"));
    EXPECT_TRUE(t.ads->DisplayBanner());
    t.ads->HideBanner();
    EXPECT_THAT(t.ads->calls, ElementsAre("LoadBanner", "ShowBanner", "HideBanner"));
}

TEST(AbstractAdManagerTest, AFailedInterstitialLoadIsRetriedAtAFixedIntervalUpToTheLimit)
{
    // Retries come 5 s after a failure, and at most two are made in a row.
    AdCore t(AdCore::Settings({{"m_interstitialReloadTimeoutSec", 5}, {"m_interstitialReloadMaxAttempts", 2}}));
    t.ListenToTheCore();
    const auto loads = [&t] { return t.Calls("LoadInterstitial"); };
    t.ads->InterstitialAdLoadFailedEvent();
    t.ads->InterstitialAdLoadFailedEvent(); // a second failure before the first retry waits anew
    EXPECT_THAT(t.transcript, ElementsAre("EventInterstitialAdLoadFailed", "EventInterstitialAdLoadFailed"));
    t.Pass(4.9);
    EXPECT_EQ(loads(), 0);
    // At 5.1 s a single load has run, so the two failures above share one retry instead of queuing
    // two.
    t.Pass(0.2);
    EXPECT_EQ(loads(), 1);
    t.ads->InterstitialAdLoadFailedEvent();
    t.Pass(5.1);
    // The second retry also comes after 5 s; the wait does not grow with the attempts.
    EXPECT_EQ(loads(), 2);
    t.ads->InterstitialAdLoadFailedEvent();
    // Twelve intervals pass without a load, so the third failure in the row has ended the retries
    // and is not merely waiting longer.
    t.Pass(60);
    EXPECT_EQ(loads(), 2);
    EXPECT_THAT(t.log.Texts(Engine::LogLevel::Info), Contains("Max interstitial reload attempts reached"));

    // A loaded interstitial starts the count again.
    t.ads->InterstitialAdReadyEvent();
    t.ads->InterstitialAdLoadFailedEvent();
    t.Pass(5.1);
    EXPECT_EQ(loads(), 3);
}

TEST(AbstractAdManagerTest, TheDataSharingStatusIsKept)
{
    using Status = Quorvane::Core::Platform::Analytics::AnalyticsStatus;
    AdCore t;
    // Sharing is on before any status has been set.
    EXPECT_TRUE(t.ads->IsShareAdsData());
    // Disabled is the one status that turns sharing off; Awaiting counts as shared.
    for (const auto& [status, shared] : std::vector<std::pair<Status, bool>>{{Status::Disabled, false}, {Status::Awaiting, true}, {Status::Enabled, true}}) {
        t.ads->OnShareAdsDataValueSet(status);
        // The status itself is kept as well, so Awaiting and Enabled can still be told apart
        // although both give true.
        EXPECT_EQ(t.ads->SendStatus, status);
        EXPECT_EQ(t.ads->IsShareAdsData(), shared);
    }
}

} // namespace
