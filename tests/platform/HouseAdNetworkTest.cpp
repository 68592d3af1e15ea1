/*
 * Drives the house ad network through simulated frames on a 540 by 1170 screen and compares the
 * text reports gathered from its events. The usual path is to initialize, wait out the start
 * delay, load a unit, wait out the latency, show it and run one more frame, because the network
 * reports on a later frame and not inside the call. Helpers clear the reports after each preparing
 * step, so a test sees just what its own calls cause. The last test leaves adverts aside and
 * checks the switch that can take the device offline.
 */
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/UiSystems.h"
#include "platform/HouseAdBannerView.h"
#include "platform/HouseAdFullscreenView.h"
#include "platform/HouseAdNetwork.h"
#include "platform/NetworkSwitch.h"
#include "support/FakeNetworkReachability.h"
#include "support/FrameLoop.h"
#include "support/GameTemplates.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::HouseAdFullscreenView;
using Platform::HouseAdNetwork;
using Platform::IMaxSdk;
using testing::ElementsAre;
using testing::IsEmpty;

// The times here set the waits used below: starting takes 0.5 s, so tests wait 0.6, and a load
// takes 1.0 s, so they wait 1.1. Change one and the matching waits must follow. The three revenues
// differ, so a record shows which format it was priced for.
Platform::HouseAdNetworkSettings Settings()
{
    Platform::HouseAdNetworkSettings settings;
    settings.initializeSeconds = 0.5f;
    settings.loadLatencySeconds = 1.0f;
    settings.interstitialCloseDelaySeconds = 3.0f;
    settings.rewardedSeconds = 10.0f;
    settings.interstitialRevenue = 0.012;
    settings.rewardedRevenue = 0.025;
    settings.bannerRevenue = 0.0008;
    // Order matters: the first load takes the hints card and the next the avatars card. Each
    // placement is "house_" followed by the card's link, which the click test relies on.
    settings.cards = {{"house_hints", "hints-1", "Stuck?", "A hint reveals a cell.", "Use a hint", "Ads/hints.svg", "hints"},
                      {"house_avatars", "avatars-1", "Avatars", "Unlock faces.", "See them", "Ads/avatars.svg", "avatars"}};
    // The banner test measures the strip on screen against these 75 pixels.
    settings.bannerHeightPixels = [] { return 75.0f; };
    return settings;
}

// The desktop's ad network on a phone-sized screen, its reports written down
// as they come.
class Network {
public:
    // Sets up the screen, the UI systems and the templates before creating the network, then
    // subscribes to its events. Each handler adds one line made of a word and the unit's name, so
    // the order of the lines is the order of the events.
    explicit Network(Platform::HouseAdNetworkSettings settings = Settings())
    {
        runtime.screen().SetSize(540, 1170);
        Engine::InstallUiSystems(runtime);
        GameTemplates(runtime);
        network = std::make_unique<HouseAdNetwork>(std::move(settings), reachability);
        // Makes a handler for events that may carry a record. The last record is replaced only
        // when one is present, and clearing the reports does not touch it, so tests can read it
        // afterwards.
        const auto info = [this](const char* what) {
            return [this, what](const std::string& unit, const IMaxSdk::AdInfo* ad) {
                reports.push_back(std::string(what) + " " + unit);
                if (ad)
                    last = *ad;
            };
        };
        const auto failure = [this](const char* what) {
            return [this, what](const std::string& unit, const IMaxSdk::ErrorInfo& error) {
                reports.push_back(std::string(what) + " " + unit + " " + std::string(IMaxSdk::ErrorCodeName(error.code)));
            };
        };
        // Adds a suffix when a record comes along, which lets a test tell a failed show of a
        // loaded advert from one where nothing was loaded.
        const auto displayFailure = [this](const char* what) {
            return [this, what](const std::string& unit, const IMaxSdk::ErrorInfo& error, const IMaxSdk::AdInfo* ad) {
                reports.push_back(std::string(what) + " " + unit + " " + std::string(IMaxSdk::ErrorCodeName(error.code)) +
                                  (ad ? " with its record" : ""));
            };
        };
        const auto review = [this](const char* what) {
            return [this, what](const std::string& unit, const std::string&, const IMaxSdk::AdInfo*) { reports.push_back(std::string(what) + " " + unit); };
        };
        auto& sdk = *network;
        kept.push_back(sdk.OnSdkInitializedEvent.Subscribe([this](const IMaxSdk::SdkConfiguration&) { reports.push_back("initialized"); }));
        kept.push_back(sdk.Rewarded.OnAdLoadedEvent.Subscribe(info("loaded")));
        kept.push_back(sdk.Rewarded.OnAdLoadFailedEvent.Subscribe(failure("load failed")));
        kept.push_back(sdk.Rewarded.OnAdDisplayedEvent.Subscribe(info("displayed")));
        kept.push_back(sdk.Rewarded.OnAdDisplayFailedEvent.Subscribe(displayFailure("display failed")));
        kept.push_back(sdk.Rewarded.OnAdClickedEvent.Subscribe(info("clicked")));
        kept.push_back(sdk.Rewarded.OnAdHiddenEvent.Subscribe(info("hidden")));
        kept.push_back(sdk.Rewarded.OnAdReceivedRewardEvent.Subscribe(
            [this](const std::string& unit, const IMaxSdk::Reward&, const IMaxSdk::AdInfo*) { reports.push_back("reward " + unit); }));
        kept.push_back(sdk.Rewarded.OnAdRevenuePaidEvent.Subscribe(info("paid")));
        kept.push_back(sdk.Rewarded.OnAdReviewCreativeIdGeneratedEvent.Subscribe(review("review")));
        // Interstitials get no handler for being displayed, so the lines of a shown one begin with
        // "paid", while those of a rewarded advert begin with "displayed".
        kept.push_back(sdk.Interstitial.OnAdLoadedEvent.Subscribe(info("loaded")));
        kept.push_back(sdk.Interstitial.OnAdLoadFailedEvent.Subscribe(failure("load failed")));
        kept.push_back(sdk.Interstitial.OnAdDisplayFailedEvent.Subscribe(displayFailure("display failed")));
        kept.push_back(sdk.Interstitial.OnAdClickedEvent.Subscribe(info("clicked")));
        kept.push_back(sdk.Interstitial.OnAdHiddenEvent.Subscribe(info("hidden")));
        kept.push_back(sdk.Interstitial.OnAdRevenuePaidEvent.Subscribe(info("paid")));
        kept.push_back(sdk.Interstitial.OnAdReviewCreativeIdGeneratedEvent.Subscribe(review("review")));
        kept.push_back(sdk.Banner.OnAdLoadedEvent.Subscribe(info("loaded")));
        kept.push_back(sdk.Banner.OnAdLoadFailedEvent.Subscribe(failure("load failed")));
        kept.push_back(sdk.Banner.OnAdClickedEvent.Subscribe(info("clicked")));
        kept.push_back(sdk.Banner.OnAdRevenuePaidEvent.Subscribe(info("paid")));
        kept.push_back(sdk.Banner.OnAdReviewCreativeIdGeneratedEvent.Subscribe(review("review")));
    }

    // Brings the network past its start delay, 0.6 s against 0.5, and drops the "initialized"
    // line. Loads asked for before this point fail.
    void Started()
    {
        network->InitializeSdk();
        frames.Advance(0.6);
        reports.clear();
    }
    // A loaded unit, its report read.
    void Loaded(const std::string& unit, bool rewarded)
    {
        if (rewarded)
            network->LoadRewardedAd(unit);
        else
            network->LoadInterstitial(unit);
        // Just past the 1.0 s latency. With a fill rate below one or no cards the unit may still
        // not be ready, and nothing here checks it.
        frames.Advance(1.1);
        reports.clear();
    }
    // Call only while a full-screen advert is up, since the pointer is null otherwise.
    HouseAdFullscreenView& view() const { return *network->fullscreenView(); }
    // The path starts at the advert's root object, and it must name an existing object with a
    // button, as neither lookup is checked.
    Engine::Button& Part(const char* path) const { return *view().gameObject().Find(path)->GetComponent<Engine::Button>(); }

    // The order of these members matters: the frame loop refers to the runtime, and the
    // reachability must exist before the constructor's body passes it on. Destruction runs
    // backwards, so the subscriptions go first, then the reports, then the network, all before the
    // runtime.
    Engine::Runtime runtime;
    FrameLoop frames{runtime};
    LogCapture log;
    // Shared with the network, so a test can change the device's connection after the network has
    // been built.
    std::shared_ptr<FakeNetworkReachability> reachability = std::make_shared<FakeNetworkReachability>();
    std::unique_ptr<HouseAdNetwork> network;
    std::vector<std::string> reports;
    std::optional<IMaxSdk::AdInfo> last;
    std::vector<Engine::Subscription> kept;
};

TEST(HouseAdNetworkTest, ItStartsOnceAfterItsDelayAndLoadsNothingBefore)
{
    Network ads;
    // Asked for before the network has started, so this load fails on the next frame, without the
    // latency of an ordinary load.
    ads.network->LoadInterstitial("inter");
    EXPECT_THAT(ads.reports, IsEmpty()) << "nothing is reported inside a call";
    ads.frames.Frame();
    EXPECT_THAT(ads.reports, ElementsAre("load failed inter AdLoadFailed"));
    ads.reports.clear();
    ads.network->InitializeSdk();
    // The second call must not lead to a second "initialized" line.
    ads.network->InitializeSdk();
    // 0.4 s is short of the 0.5 s delay; the further 0.2 s makes 0.6 and passes it.
    ads.frames.Advance(0.4);
    EXPECT_FALSE(ads.network->IsInitialized());
    ads.frames.Advance(0.2);
    EXPECT_TRUE(ads.network->IsInitialized());
    EXPECT_THAT(ads.reports, ElementsAre("initialized"));
}

// Whether a load fills, and how it says it did not.
TEST(HouseAdNetworkTest, ALoadFillsAfterItsLatencyUnlessTheSettingsOrTheNetworkSayOtherwise)
{
    struct Case {
        const char* name;
        float fillRate;
        bool cards;
        bool offline;
        const char* report;
    };
    const std::vector<Case> cases = {
        {"filled", 1, true, false, "loaded inter"},
        {"fill 0", 0, true, false, "load failed inter NoFill"},
        {"nothing to advertise", 1, false, false, "load failed inter NoFill"},
        {"offline", 1, true, true, "load failed inter NoNetwork"},
    };
    // Every case builds its own network, so no loaded advert or card turn carries over.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Platform::HouseAdNetworkSettings settings = Settings();
        settings.fillRate = test.fillRate;
        if (!test.cards)
            settings.cards.clear();
        Network ads(settings);
        ads.Started();
        // The connection drops after the start and before the load, so it is the load that meets
        // it.
        if (test.offline)
            ads.reachability->reachability = Platform::INetworkReachability::Reachability::NotReachable;
        ads.network->LoadInterstitial("inter");
        // At 0.9 s nothing may have been reported, not even a failure: refusals take the same
        // latency as fills. The next 0.2 s crosses the 1.0 s mark.
        ads.frames.Advance(0.9);
        EXPECT_THAT(ads.reports, IsEmpty());
        ads.frames.Advance(0.2);
        EXPECT_THAT(ads.reports, ElementsAre(test.report));
        EXPECT_EQ(ads.network->IsInterstitialReady("inter"), std::string(test.report) == "loaded inter");
    }
}

TEST(HouseAdNetworkTest, HalfTheLoadsFillAtHalfTheRateTheSameOnesForTheSameSeed)
{
    // Returns the outcome of 40 loads as text, 'F' for a fill and '-' for none, so two runs can be
    // compared load by load and not just by their totals.
    const auto fills = [](std::uint32_t seed) {
        Platform::HouseAdNetworkSettings settings = Settings();
        settings.fillRate = 0.5f;
        settings.seed = seed;
        Network ads(settings);
        ads.Started();
        std::string outcome;
        for (int i = 0; i < 40; ++i) {
            ads.network->LoadRewardedAd("rewarded");
            ads.frames.Advance(1.1);
            outcome += ads.network->IsRewardedAdReady("rewarded") ? 'F' : '-';
            if (ads.network->IsRewardedAdReady("rewarded")) {
                // A filled unit is shown and closed before the next pass; otherwise it would still
                // be ready and the next load would tell nothing about the rate. A rewarded advert
                // can be closed at once, so no waiting is needed.
                ads.network->ShowRewardedAd("rewarded"); // used up
                ads.view().Close();
                ads.frames.Frame();
            }
        }
        return outcome;
    };
    const std::string first = fills(7);
    EXPECT_EQ(first, fills(7));
    const auto filled = std::count(first.begin(), first.end(), 'F');
    // Half of 40 is 20; anything from 11 to 29 passes, which leaves room for chance while ruling
    // out a rate near none or all.
    EXPECT_GT(filled, 10);
    EXPECT_LT(filled, 30);
}

TEST(HouseAdNetworkTest, AnImpressionCarriesItsRecord)
{
    Network ads;
    ads.Started();
    ads.network->LoadRewardedAd("rewarded");
    ads.frames.Advance(1.1);
    ASSERT_TRUE(ads.last);
    // This refers to the stored record and is no copy: once the interstitial below loads, it would
    // show that advert's values, so the rewarded checks come first.
    const IMaxSdk::AdInfo& info = *ads.last;
    EXPECT_EQ(info.adUnitIdentifier, "rewarded");
    EXPECT_EQ(info.adFormat, "REWARDED");
    EXPECT_EQ(info.networkName, HouseAdNetwork::kNetworkName);
    EXPECT_EQ(info.networkPlacement, "house_hints");
    EXPECT_EQ(info.placement, "");
    EXPECT_EQ(info.creativeIdentifier, "hints-1");
    EXPECT_EQ(info.revenue, 0.025);
    EXPECT_EQ(info.revenuePrecision, "publisher_defined");
    EXPECT_EQ(info.waterfallInfo["name"], "House");
    EXPECT_EQ(info.waterfallInfo["networkResponses"][0]["mediatedNetwork"]["name"], HouseAdNetwork::kNetworkName);

    ads.network->LoadInterstitial("inter");
    ads.frames.Advance(1.1);
    EXPECT_EQ(ads.last->adFormat, "INTER");
    EXPECT_EQ(ads.last->revenue, 0.012);
    EXPECT_EQ(ads.last->networkPlacement, "house_avatars") << "the cards take turns";
}

TEST(HouseAdNetworkTest, AnInterstitialCoversEverythingAndOffersItsCloseAfterItsDelay)
{
    Network ads;
    ads.Started();
    ads.Loaded("inter", false);
    ads.network->ShowInterstitial("inter");
    // The view exists as soon as the show call returns, while the reports of that show wait for
    // the next frame.
    ASSERT_NE(ads.network->fullscreenView(), nullptr);
    EXPECT_FALSE(ads.network->IsInterstitialReady("inter")) << "a shown advert is used up";
    const auto* canvas = ads.view().GetComponent<Engine::Canvas>();
    EXPECT_GE(canvas->sortingOrder(), 10000) << "far above every screen and popup of the game";
    EXPECT_TRUE(canvas->isKeyLayer());
    EXPECT_THAT(ads.reports, IsEmpty());
    ads.frames.Frame();
    EXPECT_THAT(ads.reports, ElementsAre("paid inter", "review inter"));
    ads.reports.clear();

    Engine::KeyRouter& keys = Engine::KeyRouter::Of(ads.runtime);
    // Together with the frame already run, this stays under the 3 s close delay; the 0.6 s further
    // down takes it past.
    ads.frames.Advance(2.5);
    EXPECT_FALSE(ads.view().closeOffered());
    EXPECT_FALSE(ads.view().gameObject().Find("Safe/TopBar/HouseAdClose")->activeSelf());
    // Both ways of closing are tried too early: the back key through the router, and a direct
    // call, which answers false.
    keys.Route(Engine::KeyCode::Back);
    EXPECT_FALSE(ads.view().Close());
    ads.frames.Frame();
    EXPECT_NE(ads.network->fullscreenView(), nullptr) << "back does nothing while there is no close button";
    ads.frames.Advance(0.6);
    EXPECT_TRUE(ads.view().closeOffered());
    EXPECT_TRUE(ads.view().gameObject().Find("Safe/TopBar/HouseAdClose")->activeSelf());
    // The same key now closes the advert, and one frame later the view is gone and the hiding is
    // reported.
    keys.Route(Engine::KeyCode::Back);
    ads.frames.Frame();
    EXPECT_EQ(ads.network->fullscreenView(), nullptr);
    EXPECT_THAT(ads.reports, ElementsAre("hidden inter"));
}

TEST(HouseAdNetworkTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd)
{
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched to the end" : "closed early");
        Network ads;
        ads.Started();
        ads.Loaded("rewarded", true);
        ads.network->ShowRewardedAd("rewarded");
        ads.frames.Frame();
        EXPECT_THAT(ads.reports, ElementsAre("displayed rewarded", "paid rewarded", "review rewarded"));
        ads.reports.clear();
        EXPECT_TRUE(ads.view().closeOffered()) << "a video may be closed at any time";
        // The video lasts 10 s: 10.1 runs past its end, while 9.8 stops short even with the frame
        // already run.
        ads.frames.Advance(watched ? 10.1 : 9.8);
        EXPECT_EQ(ads.view().rewarded(), watched);
        ads.Part("Safe/TopBar/HouseAdClose").onClick.Raise();
        ads.frames.Frame();
        // The reward has to be reported before the hiding, and an early close gives the hiding
        // alone.
        const std::vector<std::string> expected = watched ? std::vector<std::string>{"reward rewarded", "hidden rewarded"}
                                                          : std::vector<std::string>{"hidden rewarded"};
        EXPECT_EQ(ads.reports, expected);
    }
}

// A click opens the card's link, as a network opens its advertiser's address, once it is reported.
TEST(HouseAdNetworkTest, ACardTappedIsReportedAsAClickAndOpensItsLink)
{
    Platform::HouseAdNetworkSettings settings = Settings();
    // The link handler must be in the settings before the network exists, yet it writes to that
    // network's reports. It therefore holds a reference to this pointer, which is filled in after
    // construction and before any link can open.
    std::vector<std::string>* reports = nullptr;
    settings.openLink = [&reports](const std::string& link) { reports->push_back("open " + link); };
    Network ads(settings);
    reports = &ads.reports;
    ads.Started();
    ads.Loaded("inter", false);
    ads.network->ShowInterstitial("inter");
    ads.frames.Frame();
    ads.reports.clear();
    // The card's surface and its action button both count as clicks, so two taps in a single frame
    // must give two full pairs of lines.
    ads.Part("Safe/Card").onClick.Raise();
    ads.Part("Safe/Card/BtnAction").onClick.Raise();
    EXPECT_THAT(ads.reports, IsEmpty()) << "nothing inside the tap";
    ads.frames.Frame();
    // Cutting the six characters of "house_" from the placement leaves the link, as "house_hints"
    // becomes "hints". Taking it from the record keeps the test independent of whose turn it was.
    const std::string link = "open " + ads.last->networkPlacement.substr(std::string("house_").size());
    EXPECT_THAT(ads.reports, ElementsAre("clicked inter", link, "clicked inter", link));
    EXPECT_NE(ads.network->fullscreenView(), nullptr) << "the advert stays";

    // The interstitial is still up here; the banner is loaded and shown alongside it.
    ads.network->CreateBanner("banner", IMaxSdk::BannerPosition::BottomCenter);
    ads.frames.Advance(1.1);
    ads.network->ShowBanner("banner");
    ads.frames.Frame();
    // Hidden (as under a full-screen advert) and shown again, it still takes taps.
    ads.network->HideBanner("banner");
    ads.network->ShowBanner("banner");
    ads.frames.Frame();
    // Drops what loading and the two shows reported, so only the tap remains.
    ads.reports.clear();
    Engine::Button* strip = ads.network->bannerView()->gameObject().Find("Strip/Creative")->GetComponent<Engine::Button>();
    ASSERT_NE(strip, nullptr);
    strip->onClick.Raise();
    ads.frames.Frame();
    // By now the last record is the banner's, so the expected link is worked out again from it.
    EXPECT_THAT(ads.reports, ElementsAre("clicked banner", "open " + ads.last->networkPlacement.substr(std::string("house_").size())));
}

// The ways a show fails, and what the report says.
TEST(HouseAdNetworkTest, AShowThatCannotBeMadeIsReportedAsADisplayFailure)
{
    // Here "another" puts a rewarded advert on screen first, and "usedUp" says whether the failed
    // show costs the loaded advert.
    struct Case {
        const char* name;
        bool failToDisplay;
        bool loaded;
        bool another;
        const char* report;
        bool usedUp;
    };
    const std::vector<Case> cases = {
        {"nothing loaded", false, false, false, "display failed inter FullscreenAdNotReady", false},
        {"set to fail to display", true, true, false, "display failed inter AdDisplayFailed with its record", true},
        {"another advert on screen", false, true, true, "display failed inter FullscreenAdAlreadyShowing", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Platform::HouseAdNetworkSettings settings = Settings();
        settings.failToDisplay = test.failToDisplay;
        Network ads(settings);
        ads.Started();
        if (test.loaded)
            ads.Loaded("inter", false);
        if (test.another) {
            ads.Loaded("rewarded", true);
            ads.network->ShowRewardedAd("rewarded");
            ads.frames.Frame();
            // Removes the rewarded advert's own lines, leaving just the failure to compare.
            ads.reports.clear();
        }
        ads.network->ShowInterstitial("inter");
        ads.frames.Frame();
        EXPECT_THAT(ads.reports, ElementsAre(test.report));
        // A show refused because another advert is up keeps the loaded one ready for later, while
        // a failure to display uses it up. With nothing loaded, the unit is not ready either way.
        EXPECT_EQ(ads.network->IsInterstitialReady("inter"), test.loaded && !test.usedUp);
    }
}

TEST(HouseAdNetworkTest, TheBannerFillsTheReservedStripAndEarnsAtEachShow)
{
    for (const auto position : {IMaxSdk::BannerPosition::BottomCenter, IMaxSdk::BannerPosition::TopCenter}) {
        const bool top = position == IMaxSdk::BannerPosition::TopCenter;
        SCOPED_TRACE(top ? "at the top" : "at the bottom");
        Network ads;
        ads.Started();
        // Creating a banner also starts its load; no separate load call is made.
        ads.network->CreateBanner("banner", position);
        ads.network->SetBannerBackgroundColor("banner", Engine::Color::Clear());
        ads.frames.Advance(1.1);
        EXPECT_THAT(ads.reports, ElementsAre("loaded banner"));
        EXPECT_FALSE(ads.network->bannerShown()) << "loaded, it waits to be shown";
        ads.reports.clear();

        ads.network->ShowBanner("banner");
        ads.frames.Frame();
        ASSERT_TRUE(ads.network->bannerShown());
        EXPECT_THAT(ads.reports, ElementsAre("paid banner", "review banner"));
        const auto* view = ads.network->bannerView();
        // World space is the screen's pixels, from the bottom left.
        const auto corners = view->gameObject().Find("Strip")->rectTransform().GetWorldCorners();
        // Corner 0 is the bottom left, 1 the top left and 2 the top right. With y growing upwards,
        // the strip spans 0 to 75 at the bottom, or 1095 to 1170 at the top.
        EXPECT_NEAR(corners[1].y - corners[0].y, 75.0f, 0.5f);
        EXPECT_NEAR(top ? 1170.0f - corners[1].y : corners[0].y, 0.0f, 0.5f);
        EXPECT_NEAR(corners[2].x - corners[0].x, 540.0f, 0.5f) << "across the whole width";

        ads.network->ShowBanner("banner");
        ads.frames.Frame();
        // The reports are not cleared from here on, so the counts add up: one payment after the
        // repeated show, two once the banner has been hidden and shown again.
        EXPECT_EQ(std::count(ads.reports.begin(), ads.reports.end(), "paid banner"), 1) << "showing what shows earns nothing more";
        ads.network->HideBanner("banner");
        EXPECT_FALSE(ads.network->bannerShown());
        ads.network->ShowBanner("banner");
        ads.frames.Frame();
        EXPECT_EQ(std::count(ads.reports.begin(), ads.reports.end(), "paid banner"), 2);
    }
}

// The switch reads its device anew at each call, and being set offline overrides whatever the
// device says.
TEST(HouseAdNetworkTest, TheNetworkSwitchTakesTheDeviceOffTheNetwork)
{
    const auto device = std::make_shared<FakeNetworkReachability>();
    Platform::NetworkSwitch network(device);
    using Reach = Platform::INetworkReachability::Reachability;
    EXPECT_EQ(network.InternetReachability(), Reach::ReachableViaLocalAreaNetwork);
    device->reachability = Reach::ReachableViaCarrierDataNetwork;
    EXPECT_EQ(network.InternetReachability(), Reach::ReachableViaCarrierDataNetwork);
    network.SetOffline(true);
    EXPECT_EQ(network.InternetReachability(), Reach::NotReachable);
    network.SetOffline(false);
    // Lifting the override does not force a connection: the device's own lack of one still comes
    // through.
    device->reachability = Reach::NotReachable;
    EXPECT_EQ(network.InternetReachability(), Reach::NotReachable);

    Platform::NetworkSwitch simulated;
    EXPECT_EQ(simulated.InternetReachability(), Reach::ReachableViaLocalAreaNetwork) << "headless, the network is there";
    // With no device behind it, the switch can still be offline from the start.
    Platform::NetworkSwitch startsOffline(nullptr, true);
    EXPECT_EQ(startsOffline.InternetReachability(), Reach::NotReachable);
}

} // namespace
