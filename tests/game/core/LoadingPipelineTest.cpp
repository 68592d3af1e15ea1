/*
 * Runs the game's loading with extra waiters and checks their order, what a failure does, and that
 * the end is announced once. The container collects all bound waiters, the controller builds a
 * loader from them, and the loader runs them as a sequence, lowest order first. The fixture starts
 * the real project context, whose Firebase waiter ends by a short time-out, and advances the
 * test's waiters before each frame. The last test leaves the context out and builds the smallest
 * container that can load.
 */
#include "engine/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/core/AbstractWaiter.h"
#include "game/wiring/CoreInstaller.h"
#include "game/core/CoreLoader.h"
#include "game/core/CoreLoadingInstaller.h"
#include "game/wiring/ProjectContext.h"
#include "game/core/WaitersController.h"
#include "game/core/firebase/FirebaseConfig.h"
#include "platform/IFirebaseServices.h"
#include "support/FrameLoop.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using CustomPlugins::AdsAndAnalytics::Firebase::Scripts::FirebaseConfig;
using Modules::Core::Loading::Scripts::CoreLoader;
using Modules::Core::Loading::Scripts::WaitersController;
using Modules::Core::Platform::Interfaces::IWaiter;
using Modules::Core::Platform::Interfaces::IWaitersController;
using Modules::Core::Platform::Waiters::AbstractWaiter;
using Quorvane::Core::Installers::ProjectContext;
using testing::ElementsAre;

// A later module's waiter: notes when it starts and ends with `result` one
// frame later (or at once, inside its Execute).
class StepWaiter final : public AbstractWaiter {
public:
    // The log is held by reference and shared by a test's waiters, so it shows the order in which
    // they start across all of them.
    StepWaiter(int order, bool result, bool synchronous, std::vector<std::string>& log)
        : _order(order), _result(result), _synchronous(synchronous), _log(log)
    {
    }

    int Order() const override { return _order; }
    void Tick()
    {
        // The flag is cleared before completing, so further ticks do not complete the waiter
        // again.
        if (_running && !_synchronous) {
            _running = false;
            Complete(_result);
        }
    }

protected:
    void Execute() override
    {
        // Noted before completing, so that a start stands in the log even when the waiter ends
        // inside this call.
        _log.push_back("start " + std::to_string(_order));
        if (_synchronous)
            Complete(_result);
        else
            _running = true;
    }

private:
    int _order;
    bool _result;
    bool _synchronous;
    bool _running = false;
    std::vector<std::string>& _log;
};

// Binds its waiters the way a service module's installer does.
class StepsInstaller final : public Engine::Installer {
public:
    explicit StepsInstaller(std::vector<StepWaiter*> waiters) : _waiters(std::move(waiters)) {}
    void InstallBindings() override
    {
        for (StepWaiter* waiter : _waiters) {
            // The waiters already exist in the test, so the container takes the instance as it is.
            // Since it did not construct them, they have to be queued for injection separately.
            Container().Bind<IWaiter>().FromInstance(*waiter);
            Container().QueueForInject(*waiter);
        }
    }

private:
    std::vector<StepWaiter*> _waiters;
};

class LoadingPipelineTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The Firebase module without an address is unavailable and waits out this time-out.
        FirebaseConfig::Instance().m_waitRemotesTimeout = 0.5f;
    }
    void TearDown() override
    {
        context.reset();
        runtime.reset();
    }

    // The game's context, as the front ends start it, plus the later modules' waiters.
    void StartGame(std::vector<StepWaiter*> waiters)
    {
        context = std::make_unique<ProjectContext>(ProjectContext::ForThisDevice());
        // Copied before the list is moved into the installer on the next line; Frame needs its own
        // list to tick.
        _steps = waiters;
        context->AddInstaller(std::make_unique<StepsInstaller>(std::move(waiters)));
        context->Start();
        // Subscribing after Start is early enough, because the loading begins with the first
        // frame.
        kept.push_back(loader()->LoadingCompleted().Subscribe([this](const Engine::Rx::Unit&) { ++completions; }));
    }

    void Frame()
    {
        // Steps are ticked before the frame. A waiter that starts during a frame therefore ends at
        // the beginning of the next call, not in the same one.
        for (StepWaiter* step : _steps)
            step->Tick();
        frames.Frame();
    }
    void RunSeconds(double seconds)
    {
        // Counts time in whole frames, so the run can be up to one frame longer than asked.
        for (double t = 0; t < seconds; t += FrameLoop::kFrameSeconds)
            Frame();
    }

    CoreLoader* loader() { return context->container().Resolve<CoreLoader>(); }
    // Finds the waiter by its order 0 instead of its place in the list, and gives null if there is
    // none.
    AbstractWaiter* firebaseWaiter()
    {
        for (IWaiter* waiter : context->container().ResolveAll<IWaiter>())
            if (waiter->Order() == 0)
                return dynamic_cast<AbstractWaiter*>(waiter);
        return nullptr;
    }

    LogCapture quiet;
    // TearDown destroys the context before this, so the services shut down while their runtime
    // still exists.
    std::unique_ptr<Engine::Runtime> runtime = std::make_unique<Engine::Runtime>();
    FrameLoop frames{*runtime};
    std::vector<Engine::Rx::Subscription> kept;
    std::unique_ptr<ProjectContext> context;
    std::vector<std::string> log;
    int completions = 0;

private:
    std::vector<StepWaiter*> _steps;
};

TEST_F(LoadingPipelineTest, WaitersRunOneAfterAnotherByOrderThenTheLoadingEnds)
{
    LogCapture capture;
    StepWaiter second(2, true, false, log), first(1, true, false, log);
    StartGame({&second, &first}); // bound out of order on purpose

    // After one frame only the Firebase waiter is running; the two steps have to wait for it
    // although they are ready.
    Frame(); // the loader starts: the Firebase waiter first
    EXPECT_EQ(firebaseWaiter()->state(), AbstractWaiter::State::Running);
    EXPECT_TRUE(log.empty());

    // The time-out is 0.5 s. The remaining 0.1 s leaves frames for the other waiters, each of
    // which needs some to start and to be seen as finished.
    RunSeconds(0.6); // the Firebase module's time-out has passed
    EXPECT_EQ(firebaseWaiter()->state(), AbstractWaiter::State::Completed);
    // Running into the time-out counts as success; a false here would stop the sequence before
    // "start 1".
    EXPECT_TRUE(firebaseWaiter()->result());
    EXPECT_THAT(log, ElementsAre("start 1", "start 2"));
    EXPECT_EQ(second.state(), AbstractWaiter::State::Completed);
    EXPECT_TRUE(loader()->loadingCompleted());
    EXPECT_EQ(completions, 1);
    const auto infos = capture.Texts(Engine::LogLevel::Info);
    // An exact count, since a second message would mean that the loading had ended twice.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Loading completed"), 1);

    // Half a second more, to catch an end that is announced again in later frames.
    RunSeconds(0.5);
    EXPECT_EQ(completions, 1);
}

TEST_F(LoadingPipelineTest, AFailingWaiterStopsTheSequenceAndTheLoadingStillEnds)
{
    LogCapture capture;
    StepWaiter failing(1, false, false, log), never(2, true, false, log);
    StartGame({&failing, &never});
    // One second covers the 0.5 s time-out and would leave enough frames for the second waiter to
    // start if the sequence went on.
    RunSeconds(1.0);
    EXPECT_THAT(log, ElementsAre("start 1"));
    EXPECT_EQ(failing.state(), AbstractWaiter::State::Completed);
    EXPECT_FALSE(failing.result());
    EXPECT_EQ(never.state(), AbstractWaiter::State::NotStarted);
    // Completed means that the loading is over, not that every waiter succeeded. Code that listens
    // for the end also hears it after a failure.
    EXPECT_TRUE(loader()->loadingCompleted());
    EXPECT_EQ(completions, 1);
    // One error for the whole chain: it comes from the sequence command and names the class of the
    // failed step.
    EXPECT_THAT(capture.Errors(), ElementsAre("Error on execute command Modules.Core.Platform.Commands.ActionCommand. Sequence command failed."));
}

TEST_F(LoadingPipelineTest, AWaiterThatCompletesInsideItsWorkIsReportedAtTheNextFrame)
{
    // After the game's own waiters (orders 0 to 2), so nothing runs between the two.
    StepWaiter immediate(3, true, true, log), next(4, true, true, log);
    StartGame({&immediate, &next});
    // The frame in which the first step starts, and completes inside its work.
    for (int frame = 0; frame < 120 && log.empty(); ++frame)
        Frame();
    // The waiter has already called Complete, yet its state stays Running and the next one has not
    // started: the result is taken up with the following frame.
    EXPECT_THAT(log, ElementsAre("start 3"));
    EXPECT_EQ(immediate.state(), AbstractWaiter::State::Running);
    Frame();
    // The same frame that marks the first as completed also starts the second.
    EXPECT_EQ(immediate.state(), AbstractWaiter::State::Completed);
    EXPECT_THAT(log, ElementsAre("start 3", "start 4"));
}

TEST_F(LoadingPipelineTest, TheLoaderIsBuiltOnceAndAskingAgainSaysSo)
{
    LogCapture capture;
    StartGame({});
    Frame();
    auto* controller = context->container().Resolve<IWaitersController>();
    // Both calls must give the same loader; the log line checked below shows that one of them met
    // an existing one.
    EXPECT_EQ(controller->GetWaitersLoader(), controller->GetWaitersLoader());
    EXPECT_THAT(capture.Texts(Engine::LogLevel::Info), testing::Contains("Return existing waiter"));
    // Loading does not build it when the container starts: the bound switch is off.
    EXPECT_FALSE(dynamic_cast<WaitersController*>(controller)->AutoStart);
}

// With no waiter at all the loading ends in the frame the loader starts.
TEST(LoadingWithoutWaitersTest, EndsInTheFirstFrame)
{
    // Built by hand instead of through the project context, so that no Firebase waiter is bound.
    Engine::Runtime runtime;
    Quorvane::Core::Installers::CoreInstaller core;
    // Holds the loader component that is handed to the installer as its template. It is declared
    // before the container and so outlives it.
    Engine::SceneObject templ("CoreLoader");
    Modules::Core::Loading::Scripts::CoreLoadingInstaller loading(&templ.AddComponent<CoreLoader>());
    Engine::DiContainer container;
    container.Install(core);
    container.Install(loading);
    container.Start();
    // Begins after the container's start, so the message looked for must come from the tick below.
    LogCapture capture;
    // A single tick has to be enough, since an empty sequence succeeds as soon as it is executed.
    runtime.Tick();
    EXPECT_TRUE(container.Resolve<CoreLoader>()->loadingCompleted());
    EXPECT_THAT(capture.Texts(Engine::LogLevel::Info), testing::Contains("Loading completed"));
}

} // namespace
