/*
 * Checks how long the loading's first waiter holds for Firebase and when it lets the remote
 * configuration be applied. The services here answer nothing, so each test sets the manager's
 * flags itself at chosen moments of simulated time. Every pass of EventOnConfigUpdated is recorded
 * with its stale flag and, where the test begins with Start, its time. Times are counted from the
 * frame in which the waiter starts, and the waits under test end at three or ten seconds.
 */
#include "engine/Runtime.h"
#include "game/ads/applovin/ApplovinAdConfig.h"
#include "game/core/AbstractWaiter.h"
#include "game/core/CoreLoader.h"
#include "game/core/firebase/FirebaseConfig.h"
#include "game/core/firebase/FirebaseManager.h"
#include "game/wiring/ProjectContext.h"
#include "platform/IFirebaseServices.h"
#include "support/FrameLoop.h"
#include "support/LogCapture.h"
#include "support/ServicesWithFirebase.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>

namespace {

using CustomPlugins::AdsAndAnalytics::Firebase::Scripts::FirebaseConfig;
using Modules::Core::Platform::Interfaces::IWaiter;
using Modules::Core::Platform::Waiters::AbstractWaiter;
using Quorvane::Ads::Applovin::ApplovinAdConfig;
using Quorvane::Core::Installers::ProjectContext;
using testing::ElementsAre;

// Services that answer nothing by themselves: the test moves the manager's
// flags by hand, at the moments it chooses, to see how the waiter takes them.
class QuietServices final : public Platform::IFirebaseServices {
public:
    void CheckAndFixDependencies(std::function<void(Platform::DependencyStatus)>) override {}
    const App* DefaultInstance() override { return nullptr; }
    void SetLogLevel(Engine::LogLevel) override {}
    void SetCrashReportCollectionEnabled(bool) override {}
    void RequestMessagingToken(Answer<std::string>) override {}
    void RequestAnalyticsInstanceId(Answer<std::string>) override {}
    void RequestInstallationAuthToken(bool, Answer<std::string>) override {}
    void FetchWithoutCache(std::function<void(Platform::TaskStatus)>) override {}
    void Activate(Answer<bool>) override {}
    // A key without a value gives an empty string.
    std::string GetValue(const std::string& key) const override
    {
        const auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }

    // The 9 differs from the 5 that the ad configuration holds when nothing is applied, so reading
    // the setting shows whether a pass took effect.
    std::map<std::string, std::string> values{{"interstitial_reload_timeout", "9"}};
};

class FirebaseWaiterTest : public testing::Test {
protected:
    // The context is built but not started, which leaves a test room to change settings first.
    void SetUp() override
    {
        context = std::make_unique<ProjectContext>(ServicesWithFirebase(services));
    }
    void TearDown() override
    {
        // The context goes first, while the runtime it ran on still exists. `frames` refers to the
        // runtime and must not be used after this.
        context.reset();
        runtime.reset();
    }

    void Start()
    {
        context->Start();
        // Set by hand because the dependency check of these services never calls back.
        manager().IsReady.SetValue(true); // the services are up; the rest comes when the test says
        // Subscribed before the first frame, so that a pass given as the waiter starts is recorded
        // too.
        kept.push_back(manager().EventOnConfigUpdated.Subscribe([this](const bool& stale) {
            passes.push_back(stale);
            passTimes.push_back(runtime->time().time);
        }));
        frames.Frame(); // the loading starts
        // Taken after the starting frame: this is the zero point for RunTo, completedAt and the
        // pass times.
        start = runtime->time().time;
    }

    // Runs frames until `seconds` after the waiter started.
    void RunTo(double seconds) { frames.Advance(start + seconds - runtime->time().time); }
    // Runs frames until the waiter completes and returns the seconds since its start. It moves the
    // time on, so state checks for earlier moments must come before it. The limit of 60 s turns a
    // waiter that never ends into a failed comparison instead of an endless loop.
    double completedAt()
    {
        while (waiter()->state() != AbstractWaiter::State::Completed && runtime->time().time < start + 60)
            frames.Frame();
        return runtime->time().time - start;
    }

    FirebaseManager& manager() { return *context->container().Resolve<FirebaseManager>(); }
    // Takes the first waiter in the container's list, so it relies on the Firebase one being bound
    // first. The cast gives access to the state, which the tests compare.
    AbstractWaiter* waiter() { return dynamic_cast<AbstractWaiter*>(context->container().ResolveAll<IWaiter>().front()); }

    LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime = std::make_unique<Engine::Runtime>();
    FrameLoop frames{*runtime};
    std::vector<Engine::Rx::Subscription> kept;
    std::shared_ptr<QuietServices> services = std::make_shared<QuietServices>();
    std::unique_ptr<ProjectContext> context;
    std::vector<bool> passes;
    std::vector<double> passTimes;
    double start = 0;
};

constexpr double kFrame = FrameLoop::kFrameSeconds;

TEST_F(FirebaseWaiterTest, EverythingArrivingInTurnGivesOnePassWhenTheFetchEnds)
{
    Start();
    RunTo(0.5);
    manager().IsAnalyticsIdReceived.SetValue(true);
    RunTo(1.0);
    manager().IsDeviceTokenReceived.SetValue(true);
    RunTo(2.0);
    EXPECT_NE(waiter()->state(), AbstractWaiter::State::Completed);
    // The success flag is set before the one that ends the fetch. The pass is given inside the
    // second call, with no frame in between, and reads the first flag; in the opposite order it
    // would be marked stale.
    manager().IsFetched.SetValue(true);
    manager().IsFetchTried.SetValue(true);
    EXPECT_THAT(passes, ElementsAre(false));
    EXPECT_EQ(ApplovinAdConfig::Instance().InterstitialReloadTimeoutSec(), 9);
    EXPECT_NEAR(completedAt(), 2.0 + 2 * kFrame, kFrame / 2); // the poll sees it, the loading hears it a frame later
    // Completing the waiter does not apply the configuration a second time.
    EXPECT_THAT(passes, ElementsAre(false));
}

TEST_F(FirebaseWaiterTest, AFetchThatNeverEndsGivesOneStalePassAtTheTimeOut)
{
    Start();
    // Just short of the ten-second time-out, with no flag but readiness set.
    RunTo(9.9);
    EXPECT_NE(waiter()->state(), AbstractWaiter::State::Completed);
    EXPECT_TRUE(passes.empty());
    const double completed = completedAt();
    EXPECT_NEAR(completed, 10.0, 2 * kFrame);
    EXPECT_THAT(passes, ElementsAre(true));
    EXPECT_NEAR(passTimes[0] - start, 10.0, kFrame);
    // Without a fetch the remote value is still applied: it is whatever the service holds.
    EXPECT_EQ(ApplovinAdConfig::Instance().InterstitialReloadTimeoutSec(), 9);
}

TEST_F(FirebaseWaiterTest, AMissingDeviceTokenIsWaitedForThreeSeconds)
{
    Start();
    // The id is there from the start and the fetch ends at 1.0, so the token alone is missing. The
    // wait ends at 3.0, not at 4.0: the three seconds run from the waiter's start, not from the
    // end of the fetch.
    manager().IsAnalyticsIdReceived.SetValue(true);
    RunTo(1.0);
    manager().IsFetchTried.SetValue(true);
    RunTo(2.9);
    EXPECT_NE(waiter()->state(), AbstractWaiter::State::Completed);
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Warning).empty());
    const double completed = completedAt();
    EXPECT_NEAR(completed, 3.0, 3 * kFrame);
    EXPECT_THAT(log.Texts(Engine::LogLevel::Warning), ElementsAre("Get firebase device token timeout"));
    EXPECT_THAT(passes, ElementsAre(true)); // the fetch was tried but did not succeed
}

TEST_F(FirebaseWaiterTest, ATokenThatCameInTimeIsNotReportedAsTimedOut)
{
    Start();
    manager().IsAnalyticsIdReceived.SetValue(true);
    RunTo(1.0);
    manager().IsDeviceTokenReceived.SetValue(true);
    // Passes the three-second mark with the token present and the fetch still open, so the later
    // end must not bring the token warning.
    RunTo(5.0);
    manager().IsFetchTried.SetValue(true);
    // Called to run the waiter to its end; the time it returns does not matter here.
    completedAt();
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Warning).empty());
}

TEST_F(FirebaseWaiterTest, AFetchTriedBeforeTheLoadingIsAppliedAndEndsTheWaitAtOnce)
{
    // Start is not used, because it runs the first frame and the flags must be set before that.
    context->Start();
    manager().IsReady.SetValue(true);
    manager().IsFetched.SetValue(true);
    manager().IsFetchTried.SetValue(true);
    const Engine::Rx::Subscription passing =
        manager().EventOnConfigUpdated.Subscribe([this](const bool& stale) { passes.push_back(stale); });
    // The subscription was made after the flags were set, so the pass it hears comes from the
    // waiter starting in this frame. Completion follows in the next one.
    frames.Frame();
    EXPECT_THAT(passes, ElementsAre(false));
    frames.Frame();
    EXPECT_EQ(waiter()->state(), AbstractWaiter::State::Completed);
}

TEST_F(FirebaseWaiterTest, WithRemoteConfigurationOffTheWaitIsForTheIdsAndNoLongerThanTheTimeOut)
{
    // Set before the context starts, so that the waiter finds it when it begins.
    FirebaseConfig::Instance().m_isRemoteConfigEnable = false;
    Start();
    manager().IsDeviceTokenReceived.SetValue(true);
    RunTo(9.9);
    EXPECT_NE(waiter()->state(), AbstractWaiter::State::Completed); // the analytics id is still missing
    EXPECT_NEAR(completedAt(), 10.0, 2 * kFrame);
    EXPECT_TRUE(passes.empty()); // nothing is applied
    // The services offer 9, but with the remote configuration off the setting keeps its 5.
    EXPECT_EQ(ApplovinAdConfig::Instance().InterstitialReloadTimeoutSec(), 5);
}

} // namespace
