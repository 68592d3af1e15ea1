/*
 * Events are sent through the analytics facade and then looked for in the fake SDKs, to show which
 * back ends an AnalyticsType reaches and what arrives there. StartServices has to run first,
 * because the facade and the back ends are resolved from the container it builds. An event for a
 * back end that is not ready goes into that back end's AwaitingAnalyticsEvents, and the tests then
 * change readiness or the sharing status and watch the queue being sent, kept or dropped.
 * Readiness and status are separate switches, so the order in which a test flips them is often the
 * very thing it checks.
 */
#include "AnalyticsTestBase.h"

#include "game/core/firebase/FirebaseAnalyticsManager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class AnalyticsRoutingTest : public AnalyticsTestBase {
protected:
    // Which SDKs have received an event so far.
    std::set<std::string> Reached() const
    {
        // Holds names, not counts: an SDK that got the same event twice looks the same as one that
        // got it once.
        std::set<std::string> reached;
        if (!firebaseSdk->events.empty())
            reached.insert("firebase");
        if (!inhouseSdk->events.empty())
            reached.insert("inhouse");
        if (!appsFlyerSdk->events.empty())
            reached.insert("appsflyer");
        if (!facebookSdk->events.empty())
            reached.insert("facebook");
        if (!byteBrewSdk->events.empty())
            reached.insert("bytebrew");
        return reached;
    }

    // Forgets the events only. What the fakes recorded about tracking, collection or user
    // properties stays, and so does the SDKs' readiness, so a loop can reuse one set of started
    // services.
    void ClearSent()
    {
        firebaseSdk->events.clear();
        inhouseSdk->events.clear();
        appsFlyerSdk->events.clear();
        facebookSdk->events.clear();
        byteBrewSdk->events.clear();
    }

    // Sends without parameters of its own (null) and with the last argument false, which keeps the
    // default parameters out.
    void Send(const std::string& name, AnalyticsType type) { analytics().CustomEvent(name, nullptr, type, false); }

    // Tests call Init on this back end by hand, to choose whether it runs before or after Firebase
    // becomes ready.
    Quorvane::Core::Platform::Analytics::FirebaseAnalyticsManager& firebaseBackend()
    {
        return *container().Resolve<Quorvane::Core::Platform::Analytics::FirebaseAnalyticsManager>();
    }

    std::vector<std::string> FirebaseNames() const { return NamesOf(firebaseSdk->events); }
    // The Facebook fake records objects with named members such as valueToSum, so the name is read
    // by member instead of through NamesOf, which unpacks an element into two parts.
    std::vector<std::string> FacebookNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : facebookSdk->events)
            names.push_back(event.name);
        return names;
    }
};

TEST_F(AnalyticsRoutingTest, EachTargetSetReachesExactlyItsBackEnds)
{
    // With Facebook up before the services start and Firebase marked ready after, no back end
    // holds events back, so a missing name in the table can only be a matter of routing.
    facebookSdk->initialized = true;
    StartServices();
    firebaseManager().IsReady.SetValue(true);
    ASSERT_EQ(analytics().managers().size(), 5u);

    // Builds values that have no enumerator of their own, such as 0 and 2, to show that they reach
    // nobody.
    const auto type = [](int value) { return static_cast<AnalyticsType>(value); };
    // Default means the in-house and ByteBrew back ends. All leaves Facebook out, so an event for
    // the five of them has to add it: All | Facebook.
    const std::pair<AnalyticsType, std::set<std::string>> table[] = {
        {type(0), {}},
        {AnalyticsType::Facebook, {"facebook"}},
        {type(2), {}}, // the value without a member
        {AnalyticsType::Firebase, {"firebase"}},
        {AnalyticsType::Appsflyer, {"appsflyer"}},
        {AnalyticsType::Inhouse, {"inhouse"}},
        {AnalyticsType::ByteBrew, {"bytebrew"}},
        {AnalyticsType::Default, {"inhouse", "bytebrew"}},
        {AnalyticsType::All, {"firebase", "appsflyer", "inhouse", "bytebrew"}},
        {AnalyticsType::All | AnalyticsType::Facebook, {"facebook", "firebase", "appsflyer", "inhouse", "bytebrew"}},
        {AnalyticsType::Facebook | AnalyticsType::Firebase, {"facebook", "firebase"}},
        {AnalyticsType::Appsflyer | AnalyticsType::ByteBrew, {"appsflyer", "bytebrew"}},
    };
    for (const auto& [target, expected] : table) {
        // Without this the events of the previous row would still count as reached.
        ClearSent();
        Send("routed", target);
        EXPECT_EQ(Reached(), expected) << "AnalyticsType " << static_cast<int>(target);
    }
}

TEST_F(AnalyticsRoutingTest, ABackEndSendsWhatItTookAndSaysSoOnTheConsole)
{
    StartServices();
    const AnalyticsParameters parameters{{"placement", "shop"}};
    analytics().CustomEvent("ad_rewarded_start", &parameters, AnalyticsType::Default, false);
    EXPECT_THAT(inhouseSdk->events, ElementsAre(Pair("ad_rewarded_start", nlohmann::ordered_json{{"placement", "shop"}})));
    const auto infos = log.Texts(Engine::LogLevel::Info);
    EXPECT_THAT(infos, testing::Contains("[event_inhouse] ad_rewarded_start (\"placement\": \"shop\")"));
    EXPECT_THAT(infos, testing::Contains("[event_bytebrew] ad_rewarded_start (\"placement\": \"shop\")"));
}

TEST_F(AnalyticsRoutingTest, WithoutParametersOrDefaultsAnEventCarriesAnEmptyMap)
{
    StartServices();
    Send("game_open_shop", AnalyticsType::Default);
    // The expected value is an empty object, not a default-made JSON value, which would be null
    // and compare unequal.
    EXPECT_THAT(inhouseSdk->events, ElementsAre(Pair("game_open_shop", nlohmann::ordered_json::object())));
    EXPECT_THAT(byteBrewSdk->events, ElementsAre(Pair("game_open_shop", IsEmpty())));
}

TEST_F(AnalyticsRoutingTest, DefaultParametersComeAfterTheEventsOwnFromEveryFillerInOrder)
{
    StartServices();
    // A filler gets the parameters gathered so far and returns them with its additions, and that
    // result is handed to the next filler. It dereferences the optional directly, so it relies on
    // being given a value.
    analytics().ParametersFiller().push_back([](std::optional<AnalyticsParameters> so_far) {
        so_far->Set("first", 1);
        so_far->Set("shared", "first");
        return *so_far;
    });
    analytics().ParametersFiller().push_back([](std::optional<AnalyticsParameters> so_far) {
        so_far->Set("shared", "second");
        return *so_far;
    });
    const AnalyticsParameters own{{"own", true}};
    // The last argument decides whether the fillers run. Sending the same own parameters again
    // with false shows that the first call left them as they were.
    analytics().CustomEvent("e", &own, AnalyticsType::Inhouse, true);
    analytics().CustomEvent("plain", &own, AnalyticsType::Inhouse, false);
    ASSERT_EQ(inhouseSdk->events.size(), 2u);
    // Compared as text, so the order of keys counts. From {own} the first filler makes {own,
    // first: 1, shared: "first"}; the second overwrites shared where it stands, so it stays last
    // with the value "second".
    EXPECT_EQ(inhouseSdk->events[0].second.dump(), R"({"own":true,"first":1,"shared":"second"})");
    EXPECT_EQ(inhouseSdk->events[1].second.dump(), R"({"own":true})");
}

TEST_F(AnalyticsRoutingTest, FacebookEventsWaitForTheSdkAndGoInOrderOnceItIsUp)
{
    StartServices();
    Send("first", AnalyticsType::Facebook);
    Send("second", AnalyticsType::Facebook | AnalyticsType::Inhouse);
    EXPECT_TRUE(facebookSdk->events.empty());
    // Both events wait here, including the one that was also addressed to the in-house back end:
    // each target handles its own copy of the send.
    EXPECT_EQ(backend(AnalyticsType::Facebook).AwaitingAnalyticsEvents.size(), 2u);
    EXPECT_THAT(InhouseNames(), ElementsAre("second")); // the others do not wait for it

    ASSERT_EQ(facebookSdk->initCalls, 1); // started once, by its manager
    // Plays the SDK's answer to its initialization. Success sends the queue in the order it was
    // filled and turns on auto logging and advertiser id collection.
    facebookSdk->Answer(true);
    EXPECT_THAT(FacebookNames(), ElementsAre("first", "second"));
    EXPECT_TRUE(backend(AnalyticsType::Facebook).AwaitingAnalyticsEvents.empty());
    EXPECT_THAT(facebookSdk->autoLog, ElementsAre(true));
    EXPECT_THAT(facebookSdk->advertiserId, ElementsAre(true));
    EXPECT_EQ(facebookSdk->events[0].valueToSum, 0.0f);

    // With the SDK up, an event skips the queue and lands behind those that waited.
    Send("third", AnalyticsType::Facebook);
    EXPECT_THAT(FacebookNames(), ElementsAre("first", "second", "third"));
}

TEST_F(AnalyticsRoutingTest, AFailedFacebookStartKeepsItsEventsWaiting)
{
    StartServices();
    Send("first", AnalyticsType::Facebook);
    facebookSdk->Answer(false);
    // Sent after the failure, it joins the first one in the queue; a failed start neither empties
    // the queue nor closes it.
    Send("second", AnalyticsType::Facebook);
    EXPECT_TRUE(facebookSdk->events.empty());
    EXPECT_EQ(backend(AnalyticsType::Facebook).AwaitingAnalyticsEvents.size(), 2u);
    EXPECT_THAT(log.Texts(Engine::LogLevel::Warning), testing::Contains("Failed to Initialize the Facebook SDK"));
}

TEST_F(AnalyticsRoutingTest, FirebaseEventsWaitUntilItIsReadyAfterTheWaitersStart)
{
    StartServices();
    // Differs from the fake clock's 1'700'000'000, so the user property below must come from the
    // stored first launch and not from the current time.
    model().Data.m_firstLaunch = Ads::Data::RoundTripDateTime::Utc(1'650'000'000);
    Send("first", AnalyticsType::Firebase);
    Send("second", AnalyticsType::All);
    firebaseBackend().Init(); // the Firebase step of the loading ends with Firebase not ready
    EXPECT_TRUE(firebaseSdk->events.empty());

    // Init found Firebase not ready and began to follow the flag, so this change alone sends the
    // queue, enables collection and sets the user property.
    firebaseManager().IsReady.SetValue(true);
    EXPECT_THAT(FirebaseNames(), ElementsAre("first", "second"));
    EXPECT_THAT(firebaseSdk->collection, ElementsAre(true));
    EXPECT_THAT(firebaseSdk->userProperties, ElementsAre(Pair("install_dttm", "1650000000")));
    EXPECT_THAT(log.Texts(Engine::LogLevel::Info), testing::Contains("Set user properties, install_dttm: 1650000000"));
}

// Firebase never starts without its address: what waits for it is bounded, the oldest making room.
TEST_F(AnalyticsRoutingTest, EventsWaitingForAnSdkThatNeverStartsKeepOnlyTheLatest)
{
    using Quorvane::Core::Platform::Analytics::AnalyticsManager;
    StartServices();
    firebaseBackend().Init();
    // Five more than the queue holds: e0 to e4 are pushed out and e5 becomes the oldest one left.
    const std::size_t sent = AnalyticsManager::kMaxAwaitingEvents + 5;
    for (std::size_t n = 0; n < sent; ++n)
        Send("e" + std::to_string(n), AnalyticsType::Firebase);
    const auto& waiting = backend(AnalyticsType::Firebase).AwaitingAnalyticsEvents;
    ASSERT_EQ(waiting.size(), AnalyticsManager::kMaxAwaitingEvents);
    EXPECT_EQ(waiting.front().Name(), "e5");
    EXPECT_EQ(waiting.back().Name(), "e" + std::to_string(sent - 1));
    const auto warnings = log.Texts(Engine::LogLevel::Warning);
    // A search with rfind from position 0 can only match at the very start, so this counts lines
    // with that prefix. Five events were dropped, yet one warning is expected.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(), [](const std::string& line) { return line.rfind("[AnalyticsManager] firebase", 0) == 0; }), 1)
        << "one line, not one a drop";

    firebaseManager().IsReady.SetValue(true);
    ASSERT_EQ(firebaseSdk->events.size(), AnalyticsManager::kMaxAwaitingEvents);
    EXPECT_EQ(FirebaseNames().front(), "e5");
}

TEST_F(AnalyticsRoutingTest, WhenFirebaseIsReadyAlreadyEarlierEventsWaitForAStatusChange)
{
    StartServices();
    Send("before", AnalyticsType::Firebase);
    firebaseManager().IsReady.SetValue(true); // before the waiter's Init: nobody follows the flag yet
    // Init with the flag already true sets the user property, but it does not send what was queued
    // earlier.
    firebaseBackend().Init();
    EXPECT_THAT(firebaseSdk->userProperties, testing::SizeIs(1));
    Send("after", AnalyticsType::Firebase);
    EXPECT_THAT(FirebaseNames(), ElementsAre("after"));

    // A change of status makes a ready back end send its queue, which is why "before" arrives
    // behind "after".
    analytics().OnShareAnalyticsDataValueSet(AnalyticsStatus::Awaiting);
    EXPECT_THAT(FirebaseNames(), ElementsAre("after", "before"));
}

TEST_F(AnalyticsRoutingTest, DisablingSharingDropsWhatWaitsAndWhatComesUntilItIsBack)
{
    StartServices();
    // Firebase could send from here on, so its silence further down is due to the disabled status
    // and not to waiting.
    firebaseManager().IsReady.SetValue(true);
    Send("waiting", AnalyticsType::Facebook);
    ASSERT_EQ(backend(AnalyticsType::Facebook).AwaitingAnalyticsEvents.size(), 1u);

    analytics().OnShareAnalyticsDataValueSet(AnalyticsStatus::Disabled);
    EXPECT_TRUE(backend(AnalyticsType::Facebook).AwaitingAnalyticsEvents.empty());
    for (Backend* manager : analytics().managers())
        EXPECT_EQ(manager->SendStatus, AnalyticsStatus::Disabled);
    // Addresses the five back ends at once. Facebook is still not up, so its queue is checked too:
    // a disabled back end must not store the event for later.
    Send("dropped", AnalyticsType::All | AnalyticsType::Facebook);
    EXPECT_THAT(Reached(), IsEmpty());
    EXPECT_TRUE(backend(AnalyticsType::Facebook).AwaitingAnalyticsEvents.empty());
    // Each SDK is told in its own way.
    EXPECT_THAT(appsFlyerSdk->anonymized, ElementsAre(true));
    // The Firebase back end's Init was not called in this test, so no earlier true stands in the
    // list.
    EXPECT_THAT(firebaseSdk->collection, ElementsAre(false));
    // Stops the test here if nothing was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(inhouseSdk->tracking.empty());
    for (const char* option : {"disableCity", "disableIPAddress", "disableIDFA", "disableCountry", "disableCarrier", "disableADID"})
        EXPECT_TRUE(inhouseSdk->tracking.back().at(option)) << option;
    EXPECT_FALSE(inhouseSdk->tracking.back().at("disableIDFV"));

    analytics().OnShareAnalyticsDataValueSet(AnalyticsStatus::Enabled);
    Send("again", AnalyticsType::Default);
    EXPECT_THAT(InhouseNames(), ElementsAre("again"));
    for (const auto& [option, disabled] : inhouseSdk->tracking.back())
        EXPECT_FALSE(disabled) << option;
    EXPECT_TRUE(inhouseSdk->sessionEvents);
    facebookSdk->Answer(true);
    EXPECT_TRUE(facebookSdk->events.empty()); // the event dropped while disabled stays lost
}

TEST_F(AnalyticsRoutingTest, BackToEnabledSendsWhatWaitsOnAReadyBackEnd)
{
    StartServices();
    analytics().OnShareAnalyticsDataValueSet(AnalyticsStatus::Awaiting);
    Send("early", AnalyticsType::Firebase); // Awaiting lets it through; Firebase is not ready, so it waits
    // The flag turns true before Init, so Init does not send the queue; the change to Enabled
    // below does.
    firebaseManager().IsReady.SetValue(true);
    firebaseBackend().Init();
    EXPECT_TRUE(firebaseSdk->events.empty());
    analytics().OnShareAnalyticsDataValueSet(AnalyticsStatus::Enabled);
    EXPECT_THAT(FirebaseNames(), ElementsAre("early"));
}

TEST_F(AnalyticsRoutingTest, ABackEndThatRegistersTakesTheFacadesStatus)
{
    StartServices();
    // Taken while the back end is still registered: backend() searches the facade's list and would
    // throw after the deactivation.
    Backend& inhouse = backend(AnalyticsType::Inhouse);
    inhouse.gameObject().SetActive(false);
    EXPECT_EQ(analytics().managers().size(), 4u);
    Send("unregistered", AnalyticsType::Inhouse);
    analytics().OnShareAnalyticsDataValueSet(AnalyticsStatus::Disabled);
    // The facade passes a new status on to registered back ends only, so this one still has the
    // old value until it returns.
    EXPECT_EQ(inhouse.SendStatus, AnalyticsStatus::Enabled);
    // Activating registers it again, and on that occasion it takes over the facade's current
    // status. The event sent in the meantime was not kept for it.
    inhouse.gameObject().SetActive(true);
    EXPECT_EQ(inhouse.SendStatus, AnalyticsStatus::Disabled);
    EXPECT_TRUE(inhouseSdk->events.empty());
}

TEST_F(AnalyticsRoutingTest, TheInhouseClientStartsWithTheSettingsAddressAndKey)
{
    StartServices();
    ASSERT_EQ(inhouseSdk->inits.size(), 1u);
    // The packaged settings ship without an address: the client keeps what it gets.
    EXPECT_EQ(inhouseSdk->inits[0].first, "");
    EXPECT_TRUE(inhouseSdk->logging);
    EXPECT_TRUE(inhouseSdk->sessionEvents);
    // Tracking options are handed over once at the start, with the checked one not disabled, as
    // sharing is enabled then.
    ASSERT_EQ(inhouseSdk->tracking.size(), 1u);
    EXPECT_FALSE(inhouseSdk->tracking[0].at("disableCity"));
    EXPECT_TRUE(byteBrewSdk->initialized);
}

} // namespace
