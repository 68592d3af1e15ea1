/*
 * Drives the game's ads manager against a scripted ad core and checks what it tells the player,
 * the game and the core. A test builds a Rig, sets flags on the core, calls Start, then moves the
 * clock with Pass and raises the core's events by hand. Requests go in through the manager;
 * outcomes are read from status codes, the canvas, the log of core calls and `told`. The settings
 * and the application container are shared statics, so the Rig constructor sets them anew before a
 * test changes anything.
 */
#include "support/AdCore.h"
#include "support/GameTemplates.h"

#include "app/PhoneScreen.h"
#include "engine/KeyCode.h"
#include "engine/PlayerPrefs.h"
#include "engine/PointerEvent.h"
#include "engine/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsManagerSettings.h"
#include "game/ads/CanvasAdsController.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Start initialises the manager with all three kinds, so a refusal in a test comes from the rule
// under test and not from a kind left out.
constexpr AdsType kAllTypes = AdsType::Rewarded | AdsType::Interstitial | AdsType::Banner;

// The game's ads manager over the scripted ad core, on a phone-sized screen,
// with the core's own cooldowns at 0 unless `coreSettings` says otherwise.
// What the manager announces and what it hands over is written into `told`.
class Rig {
public:
    // The two subscriptions capture `this`, so a Rig must stay at one address for its whole life.
    // Configure runs here with no overrides, which wipes whatever an earlier test wrote into the
    // shared settings.
    explicit Rig(const nlohmann::json& coreSettings = NoCoreCooldowns()) : _core(coreSettings)
    {
        Engine::DiContainer::SetApplication(&_core.container);
        runtime().screen().SetSize(PhoneScreen::kWidth, PhoneScreen::kHeight);
        runtime().screen().SetMetrics(PhoneScreen::kMetrics);
        GameTemplates(runtime());
        Configure(nlohmann::json::object());
        _kept.push_back(AdsManager::OnFullscreenAdStarted.Subscribe([this](AdsType type) { told.push_back("started " + std::string(NameOf(type))); }));
        _kept.push_back(AdsManager::OnFullscreenAdFinished.Subscribe([this](AdsType type) { told.push_back("finished " + std::string(NameOf(type))); }));
    }
    // Sets the core's cooldown to 0 for both interstitials and rewarded videos, so the waits seen
    // in the tests are the manager's own. It is static because it serves as the default
    // constructor argument, before any Rig exists.
    static nlohmann::json NoCoreCooldowns()
    {
        return AdCore::Settings({{"m_cooldownConfigs",
                                  {{{"m_id", "inter"}, {"m_adsType", 0}, {"m_cooldown", 0}}, {{"m_id", "reward"}, {"m_adsType", 1}, {"m_cooldown", 0}}}}});
    }

    // The packaged timings, every placement the game asks for switched on, and `overrides`.
    static void Configure(const nlohmann::json& overrides)
    {
        nlohmann::json settings = {{"_gameAppIdle", true}, {"_gameBgReturn", true},   {"_gameStart", true},
                                   {"_gameResults", true}, {"_settingsOpened", true}, {"_settingsClosed", true}};
        // update replaces whole top-level keys: {"_gameStart", false} would turn off that
        // placement and leave the other five on.
        settings.update(overrides);
        // Assigns into the shared instance, so a test that needs other settings calls Configure
        // after building its Rig, whose constructor would otherwise overwrite them, and before
        // Start.
        AdsManagerSettings::Instance() = settings.get<AdsManagerSettings>();
    }

    AdsManager& Start()
    {
        // The rules are handed over as callbacks that read the flags when asked. A test can
        // therefore flip interstitialsAllowed or bannersAllowed after Start and the next decision
        // follows the new value.
        manager().Initialize(kAllTypes, [this] { return interstitialsAllowed; }, [this] { return bannersAllowed; });
        return manager();
    }

    AdsManager& manager() { return *AdsManager::Instance(); }
    Engine::Runtime& runtime() { return _core.runtime; }
    ScriptedAds& core() { return *_core.ads; }
    FakeNetworkReachability& network() { return _core.network; }
    CanvasAdsController& canvas() { return *runtime().FindObjectOfType<CanvasAdsController>(true); }
    void Pass(double seconds) { _core.Pass(seconds); }
    long Calls(const std::string& call) const { return _core.Calls(call); }

    // A reward callback that notes its run, and whether the advert was still up.
    AdsManager::RewardReceived Reward()
    {
        // The text is put together when the callback runs, not when the request is made. Expecting
        // a plain "reward" in `told` thus also checks that the advert was already gone at the
        // handover.
        return [this] { told.push_back(std::string("reward") + (manager().isFullScreenAdsShowing() ? " under the advert" : "")); };
    }
    StatusCode Rewarded(RewardedPlacement placement = RewardedPlacement::FreeHint)
    {
        return manager().TryToShowRewardedVideo(placement, Reward());
    }
    // Raises the three events in the order that earns a reward; a reward reported after the close
    // gives nothing. No time passes here, so the callback has not run yet when this returns: a
    // test must call Pass before it looks for the reward.
    void WatchToTheEnd()
    {
        core().RewardedVideoAdOpenedEvent();
        core().RewardedVideoAdRewardedEvent();
        core().RewardedVideoAdClosedEvent();
    }
    StatusCode Interstitial(InterstitialPlacement placement = InterstitialPlacement::GameStart)
    {
        return manager().TryToShowInterstitial(placement);
    }
    // The placement of the interstitial up now, closed at once; "none" when none came up.
    std::string CloseInterstitial()
    {
        // The type is checked as well, so a rewarded video that happens to be up is left alone and
        // reported as "none".
        if (!manager().isFullScreenAdsShowing() || canvas().adsType() != AdsType::Interstitial)
            return "none";
        // The name is copied before the close event is raised, while the placement still belongs
        // to the advert on screen.
        const std::string placement(NameOf(manager().interstitialPlacement()));
        core().InterstitialAdClosedEvent();
        return placement;
    }

    bool interstitialsAllowed = true;
    bool bannersAllowed = true;
    // Entries are in the order things happened, and ElementsAre compares the whole list, so an
    // extra or misplaced announcement fails a test as surely as a missing one. It is declared
    // ahead of _core and _kept, so it outlives both when the Rig is destroyed.
    std::vector<std::string> told;

private:
    AdCore _core;
    std::vector<Engine::Subscription> _kept;
};

TEST(AdsManagerTest, BeforeInitialisationEveryRequestIsRefused)
{
    // Start is left out on purpose. The Default placement needs no switch in the settings, so the
    // refusal below can come from the missing initialisation alone; ShowBanner returns no status,
    // so the core's empty call list stands in for one.
    Rig rig;
    EXPECT_EQ(rig.Interstitial(InterstitialPlacement::Default), StatusCode::NotInitialized);
    EXPECT_EQ(rig.Rewarded(), StatusCode::NotInitialized);
    rig.manager().ShowBanner();
    EXPECT_THAT(rig.core().calls, IsEmpty());
    EXPECT_THAT(rig.told, IsEmpty());
}

// Each rule that keeps an interstitial away, one at a time.
TEST(AdsManagerTest, AnInterstitialShowsOnlyWhenEveryRuleAllowsIt)
{
    // `played` is the seconds passed since Start, `allowed` the answer of the game's own rule, and
    // `loaded` whether the core has an advert ready.
    struct Case {
        const char* name;
        double played;
        bool allowed;
        InterstitialPlacement placement;
        bool loaded;
        bool shown;
    };
    // The refused cases each differ in one input from a case that shows: 4.5 s against 5.5 s lies
    // on either side of the 5 s limit, and ShopOpened is a placement that Configure does not
    // switch on.
    const std::vector<Case> cases = {
        {"before the first 5 s of play", 4.5, true, InterstitialPlacement::GameStart, true, false},
        {"after them", 5.5, true, InterstitialPlacement::GameStart, true, true},
        {"the game's rule says no (lessons, level, a popup)", 5.5, false, InterstitialPlacement::GameStart, true, false},
        {"a placement switched off", 5.5, true, InterstitialPlacement::ShopOpened, true, false},
        {"Default needs no switch", 5.5, true, InterstitialPlacement::Default, true, true},
        {"nothing loaded", 5.5, true, InterstitialPlacement::GameStart, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new Rig for each case, because an advert shown in one would start a cooldown that
        // refuses the next.
        Rig rig;
        rig.Start();
        rig.Pass(test.played);
        rig.interstitialsAllowed = test.allowed;
        rig.core().interstitialReady = test.loaded;
        EXPECT_EQ(rig.Interstitial(test.placement), test.shown ? StatusCode::Success : StatusCode::NotAvailable);
        EXPECT_EQ(rig.manager().isFullScreenAdsShowing(), test.shown);
        // A refusal by the manager's rules never reaches the core, and it announces nothing
        // either. This differs from a refusal by the core itself, which comes after the start was
        // announced.
        EXPECT_EQ(rig.Calls("OnShowInterstitial"), test.shown ? 1 : 0);
        if (test.shown) {
            EXPECT_THAT(rig.told, ElementsAre("started Interstitial"));
            EXPECT_FALSE(rig.canvas().spinnerShown()) << "the advert is up";
        } else {
            EXPECT_THAT(rig.told, IsEmpty());
        }
    }
}

TEST(AdsManagerTest, NoInterstitialOverAFullScreenAdvertAndNoneBeforeTheCooldownSinceTheLastOne)
{
    for (const bool afterRewarded : {false, true}) {
        SCOPED_TRACE(afterRewarded ? "after a rewarded video" : "after an interstitial");
        Rig rig;
        rig.Start();
        // Six seconds get past the 5 s limit at the start of play, so the refusals that follow are
        // due to the advert on screen or to the cooldown.
        rig.Pass(6);
        if (afterRewarded) {
            ASSERT_EQ(rig.Rewarded(), StatusCode::Success);
            EXPECT_EQ(rig.Interstitial(), StatusCode::NotAvailable) << "the video is up";
            rig.WatchToTheEnd();
        } else {
            ASSERT_EQ(rig.Interstitial(), StatusCode::Success);
            EXPECT_EQ(rig.Interstitial(), StatusCode::NotAvailable) << "one is up";
            EXPECT_EQ(rig.CloseInterstitial(), "GameStart");
        }
        EXPECT_FALSE(rig.manager().isFullScreenAdsShowing());
        // The cooldown is 60 s from the close: after 59.5 s there is 0.5 s left, and another 0.5 s
        // opens the way. The tolerance of 0.02 is a little more than one frame of 1/60 s.
        rig.Pass(59.5);
        EXPECT_EQ(rig.Interstitial(), StatusCode::NotAvailable);
        EXPECT_NEAR(rig.manager().interstitialCooldownLeft(), 0.5, 0.02);
        rig.Pass(0.5);
        EXPECT_EQ(rig.Interstitial(), StatusCode::Success);
    }
}

TEST(AdsManagerTest, TheIdleTimerAsksForAnInterstitialAfterAMinuteUntouched)
{
    struct Case {
        const char* name;
        bool touching;
        std::string placement;
    };
    const std::vector<Case> cases = {
        {"untouched", false, "GameIdle"},
        {"a finger held down all along", true, "none"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Rig rig;
        rig.Start();
        // A Down with no Up after it, so the finger counts as held for the whole minute and the
        // idle time cannot build up.
        if (test.touching)
            rig.runtime().input().QueuePointer({Engine::PointerEvent::Type::Down, {270, 600}});
        // 59.9 s is just short of the minute and the further 0.25 s brings the total to 60.15 s,
        // so the advert has to come up inside that last step. CloseInterstitial both asks what is
        // showing and clears it away.
        rig.Pass(59.9);
        EXPECT_EQ(rig.CloseInterstitial(), "none");
        rig.Pass(0.25);
        EXPECT_EQ(rig.CloseInterstitial(), test.placement);
        // Had the timer run on past the advert it would read about 60.15 here.
        EXPECT_LT(rig.manager().appIdleTime(), 0.3) << "it starts again";
    }
}

TEST(AdsManagerTest, BackFromTheBackgroundAfterAMinuteAsksForAnInterstitialAndTheTimeAwayCounts)
{
    struct Case {
        const char* name;
        double away;
        std::string placement;
    };
    const std::vector<Case> cases = {
        {"five minutes away", 300, "BgReturn"},
        {"half a minute away", 30, "none"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Rig rig;
        rig.Start();
        rig.Pass(6);
        // This advert starts the 60 s cooldown, which then decides the outcome of the return: 300
        // s away outlasts it, while 30 s away leaves 30 s of it.
        ASSERT_EQ(rig.Interstitial(), StatusCode::Success);
        rig.CloseInterstitial();
        rig.runtime().application().SetPause(true);
        rig.Pass(test.away);
        // No frame runs between this call and the check below, so the request has to be made while
        // the application is being resumed.
        rig.runtime().application().SetPause(false);
        EXPECT_EQ(rig.CloseInterstitial(), test.placement);
        if (test.placement == "none") {
            EXPECT_NEAR(rig.manager().interstitialCooldownLeft(), 60.0 - test.away, 0.02) << "the time away counts toward the cooldown";
        }
    }
}

TEST(AdsManagerTest, ARewardedRequestNeedsANetworkThenALoadedVideo)
{
    struct Case {
        const char* name;
        bool online;
        bool loaded;
        bool preload;
        StatusCode status;
    };
    // The first case is offline and has nothing loaded, so NoInternet shows that the network is
    // asked about first. With the preload setting off, the manager does not ask for a loaded video
    // beforehand and the refusal comes from the core.
    const std::vector<Case> cases = {
        {"offline, before anything else", false, false, true, StatusCode::NoInternet},
        {"nothing loaded", true, false, true, StatusCode::NotAvailable},
        {"loaded", true, true, true, StatusCode::Success},
        // The core then refuses, and the player must hear of it.
        {"nothing loaded, not asked first", true, false, false, StatusCode::NotAvailable},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Rig rig;
        Rig::Configure({{"_preloadRewardedVideo", test.preload}});
        rig.Start();
        rig.network().reachability = test.online ? Platform::INetworkReachability::Reachability::ReachableViaLocalAreaNetwork
                                                 : Platform::INetworkReachability::Reachability::NotReachable;
        rig.core().rewardedReady = test.loaded;
        EXPECT_EQ(rig.Rewarded(), test.status);
        EXPECT_EQ(rig.manager().isFullScreenAdsShowing(), test.status == StatusCode::Success);
        // Rewards are handed over on a later frame, so time must pass before their absence means
        // anything.
        rig.Pass(1);
        EXPECT_THAT(rig.told, testing::Not(testing::Contains("reward")));
    }
}

TEST(AdsManagerTest, TheRewardReachesTheCallerOnlyOnceTheVideoHasGone)
{
    Rig rig;
    rig.Start();
    // Requested straight after Start: the 5 s wait at the start of play holds back interstitials
    // but not rewarded videos.
    ASSERT_EQ(rig.Rewarded(), StatusCode::Success);
    EXPECT_TRUE(rig.canvas().isFullScreenAdsShowing());
    rig.core().RewardedVideoAdOpenedEvent();
    rig.core().RewardedVideoAdRewardedEvent();
    rig.Pass(1);
    EXPECT_THAT(rig.told, ElementsAre("started Rewarded")) << "granted, but the video is still up";
    rig.core().RewardedVideoAdClosedEvent();
    // The close is announced at once, within the event, while the reward waits for the next frame.
    // The caller's code therefore runs after the game has heard that the advert is finished.
    EXPECT_THAT(rig.told, ElementsAre("started Rewarded", "finished Rewarded"));
    rig.Pass(0.1);
    EXPECT_THAT(rig.told, ElementsAre("started Rewarded", "finished Rewarded", "reward"));
    EXPECT_NEAR(rig.manager().interstitialCooldownLeft(), 60.0 - 0.1, 0.02) << "a video restarts the interstitial cooldown too";
}

TEST(AdsManagerTest, AVideoClosedEarlyOrRewardedOnlyAfterItsCloseGivesNothing)
{
    for (const bool lateReward : {false, true}) {
        SCOPED_TRACE(lateReward ? "the reward reported after the close" : "closed early");
        Rig rig;
        rig.Start();
        ASSERT_EQ(rig.Rewarded(), StatusCode::Success);
        rig.core().RewardedVideoAdOpenedEvent();
        rig.core().RewardedVideoAdClosedEvent();
        if (lateReward)
            rig.core().RewardedVideoAdRewardedEvent();
        // The full second gives a reward wrongly kept from either order of events the time to come
        // through.
        rig.Pass(1);
        EXPECT_FALSE(rig.manager().isFullScreenAdsShowing());
        EXPECT_THAT(rig.told, testing::Not(testing::Contains("reward")));
    }
}

TEST(AdsManagerTest, TheCoversCloseButtonKeepsARewardAlreadyGrantedAndDropsOneNotYet)
{
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted ? "after the reward" : "before the reward");
        Rig rig;
        rig.Start();
        ASSERT_EQ(rig.Rewarded(), StatusCode::Success);
        // Neither an opened nor a closed event is raised in this test: the 5 s run from the moment
        // the cover came up, and the button ends the advert without hearing from the core.
        rig.Pass(5.1);
        EXPECT_TRUE(rig.canvas().closeOffered()) << "offered 5 s after the cover came";
        if (granted)
            rig.core().RewardedVideoAdRewardedEvent();
        rig.canvas().BtnFullscreenClosePressed();
        rig.Pass(0.1);
        EXPECT_FALSE(rig.manager().isFullScreenAdsShowing());
        if (granted)
            EXPECT_THAT(rig.told, ElementsAre("started Rewarded", "finished Rewarded", "reward"));
        else
            EXPECT_THAT(rig.told, ElementsAre("started Rewarded", "finished Rewarded"));
    }
}

TEST(AdsManagerTest, BackClosesTheCoverOnlyOnceItsCloseButtonIsOffered)
{
    Rig rig;
    rig.Start();
    ASSERT_EQ(rig.Rewarded(), StatusCode::Success);
    // The press and the release each get a frame of their own, so the second call is seen as a new
    // press and not as a key still held.
    const auto back = [&rig] {
        rig.runtime().input().PressKey(Engine::KeyCode::Back);
        rig.Pass(1.0 / 60.0);
        rig.runtime().input().ReleaseKey(Engine::KeyCode::Back);
        rig.Pass(1.0 / 60.0);
    };
    rig.Pass(1);
    back();
    EXPECT_TRUE(rig.manager().isFullScreenAdsShowing());
    // With the first second and the two frames of the earlier press this makes about 5.13 s, just
    // past the 5 s at which the close button is offered. No reward was granted, so `told` ends at
    // "finished".
    rig.Pass(4.1);
    back();
    EXPECT_FALSE(rig.manager().isFullScreenAdsShowing());
    EXPECT_THAT(rig.told, ElementsAre("started Rewarded", "finished Rewarded"));
}

TEST(AdsManagerTest, AFreeCoinsRewardHoldsTheNextOneBackForAMinute)
{
    Rig rig;
    rig.Start();
    ASSERT_EQ(rig.Rewarded(RewardedPlacement::FreeCoins), StatusCode::Success) << "the first is never held back";
    rig.WatchToTheEnd();
    // Handed over, and its time taken, on the next frame; the core takes no request for half a second.
    rig.Pass(0.6);
    EXPECT_EQ(rig.Rewarded(RewardedPlacement::FreeCoins), StatusCode::NotAvailable);
    EXPECT_EQ(rig.Rewarded(RewardedPlacement::FreeHint), StatusCode::Success) << "other placements are not";
    rig.WatchToTheEnd();
    // 0.6 s and 59 s make 59.6 s since the first coins video, still short of the minute; one more
    // second makes 60.6 s. The hint video watched in between does not count as a coins reward.
    rig.Pass(59);
    EXPECT_EQ(rig.Rewarded(RewardedPlacement::FreeCoins), StatusCode::NotAvailable);
    rig.Pass(1);
    EXPECT_EQ(rig.Rewarded(RewardedPlacement::FreeCoins), StatusCode::Success);
}

// The core's own interstitial cooldown is a separate clock; when it refuses,
// the cover must not stay up with nothing under it.
TEST(AdsManagerTest, AnInterstitialTheCoreRefusesLeavesNoCover)
{
    // The core keeps its own cooldowns here instead of the zeros the other tests use, so the
    // manager's rules agree to the advert and the core then turns it down.
    Rig rig(AdCore::Settings());
    rig.Start();
    rig.Pass(6);
    EXPECT_EQ(rig.Interstitial(), StatusCode::NotAvailable);
    EXPECT_FALSE(rig.manager().isFullScreenAdsShowing());
    // The start had been announced by the time the core refused, so a finish must follow it;
    // otherwise a listener that paused something on the start would never resume.
    EXPECT_THAT(rig.told, ElementsAre("started Interstitial", "finished Interstitial"));
    EXPECT_NEAR(rig.manager().interstitialCooldownLeft(), 0.0, 1e-6) << "nothing was seen: the game's cooldown does not restart";
}

TEST(AdsManagerTest, TheBannerShowsWhenTheGameAllowsItAndHidesUnderFullScreenAdverts)
{
    Rig rig;
    rig.bannersAllowed = false;
    rig.Start();
    // A loaded banner makes the manager ask the game's rule, and it asks again on the next load,
    // which is why raising the same event after the flag changes is enough to show it.
    rig.core().BannerAdLoadedEvent();
    EXPECT_EQ(rig.Calls("ShowBanner"), 0) << "the game's rule says no";
    EXPECT_FALSE(rig.canvas().bannerBottomShown());

    rig.bannersAllowed = true;
    rig.core().BannerAdLoadedEvent();
    EXPECT_EQ(rig.Calls("ShowBanner"), 1);
    EXPECT_TRUE(rig.canvas().bannerBottomShown());
    EXPECT_FALSE(rig.canvas().bannerTopShown());
    EXPECT_NEAR(rig.canvas().bannerHeight(), AdsManager::bannerHeightFactor() * rig.canvas().rectTransform().size().y, 1e-3);

    ASSERT_EQ(rig.Rewarded(), StatusCode::Success);
    rig.manager().HideBanner();
    rig.manager().ShowBanner();
    // The count stays at 1 from before the video, so the new request was stopped in the manager
    // and did not reach the core.
    EXPECT_EQ(rig.Calls("ShowBanner"), 1) << "not over a full-screen advert";
    EXPECT_FALSE(rig.canvas().bannerBottomShown());

    rig.WatchToTheEnd();
    rig.manager().DisableAdsTypes(AdsType::Banner);
    rig.manager().ShowBanner();
    EXPECT_FALSE(rig.canvas().bannerBottomShown());
    EXPECT_FALSE(rig.manager().bannerDisplayOn());
}

// The debug menu's "Remove Ads" switch, kept across runs.
TEST(AdsManagerTest, WithAdvertsRemovedOnlyRewardedVideosRemain)
{
    Rig rig;
    // Written before Start, so the switch is already in place when the manager initialises with
    // all three kinds.
    Engine::PlayerPrefs::SetInt(AdsManager::kAdsDisabledKey, 1);
    rig.Start();
    rig.Pass(6);
    rig.core().BannerAdLoadedEvent();
    EXPECT_EQ(rig.Calls("ShowBanner"), 0);
    EXPECT_EQ(rig.Interstitial(InterstitialPlacement::Default), StatusCode::NotAvailable);
    EXPECT_EQ(rig.Rewarded(), StatusCode::Success);
    rig.WatchToTheEnd();

    // Turning the kinds back on shows the banner at once, with no new load event. The interstitial
    // still has to wait 60 s, because the video just watched restarted its cooldown.
    rig.manager().EnableAdsTypes(AdsType::Interstitial | AdsType::Banner);
    EXPECT_EQ(rig.Calls("ShowBanner"), 1);
    rig.Pass(60);
    EXPECT_EQ(rig.Interstitial(InterstitialPlacement::Default), StatusCode::Success);
}

TEST(AdsManagerTest, TheCanvasFitsItsContentIntoTheSafeArea)
{
    Rig rig;
    // The values are left, bottom, width and height in pixels. On a screen 1170 high, 60 below and
    // 1070 of safe height leave 1170 - 60 - 1070 = 40 at the top. The canvas reports these in its
    // own units, hence the scaling by its height over 1170.
    rig.runtime().screen().SetSafeArea({0.0f, 60.0f, 540.0f, 1070.0f});
    rig.Start();
    rig.Pass(0.1);
    const CanvasAdsController::SafeArea& safe = rig.canvas().safeArea();
    const float height = rig.canvas().rectTransform().size().y;
    EXPECT_NEAR(safe.bottom, height * 60.0f / 1170.0f, 0.01);
    EXPECT_NEAR(safe.top, height * 40.0f / 1170.0f, 0.01);
    EXPECT_NEAR(safe.left, 0.0f, 0.01);

    // Turned to landscape: laid out anew within a fixed step.
    rig.runtime().screen().SetSize(1170, 540);
    rig.runtime().screen().SetSafeArea({60.0f, 0.0f, 1070.0f, 540.0f});
    rig.Pass(0.1);
    // The canvas size is read again because `height` above belongs to the portrait layout. The 60
    // pixels now lie on the left of a screen 1170 wide, and the safe height fills all 540, so
    // nothing is cut off below.
    EXPECT_NEAR(rig.canvas().safeArea().left, rig.canvas().rectTransform().size().x * 60.0f / 1170.0f, 0.01);
    EXPECT_NEAR(rig.canvas().safeArea().bottom, 0.0f, 0.01);
}

} // namespace
