/*
 * Exercises the dependency container through small fixture classes: binding types, resolving them
 * as shared or new instances, injecting dependencies, making objects through factories, and
 * running start and teardown. Most tests bind first, then resolve or call Start, and compare
 * pointers to see whether two results are the same object. Static counters and an event list
 * record constructions and callbacks across objects, so they must be reset before use. Failures
 * are expected as null results and logged errors rather than exceptions, which is why the fixture
 * captures the log.
 */
#include "engine/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Installer.h"
#include "engine/rx/IDisposable.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Engine::DiContainer;

namespace {

// Counts how many of each fixture class the container made.
struct Counters {
    // Static, so the counts outlive a single test; the fixture's SetUp resets them.
    static inline int clocks = 0;
    static inline int services = 0;
    static void Reset() { clocks = services = 0; }
};

class IClockService {
public:
    virtual ~IClockService() = default;
    virtual int Now() const = 0;
};

// Counts its constructions and answers 42, while Service answers 7, so a test can tell which class
// stands behind an IClockService pointer.
class FakeClockService final : public IClockService {
public:
    FakeClockService() { ++Counters::clocks; }
    int Now() const override { return 42; }
};

class INamed {
public:
    virtual ~INamed() = default;
    virtual std::string Name() const = 0;
};

// Two interfaces, so the second base sits at an offset inside the object.
class Service final : public IClockService, public INamed {
public:
    using Interfaces = Engine::InterfaceList<IClockService, INamed>;
    Service() { ++Counters::services; }
    int Now() const override { return 7; }
    std::string Name() const override { return "service"; }
};

// Injected through the constructor.
class Reporter {
public:
    // Resolves while it is being constructed, so the clock binding must exist by then; without one
    // the pointer is null and the Reporter is still made.
    explicit Reporter(DiContainer& container) : clock(container.Resolve<IClockService>()) {}
    IClockService* clock;
};

// Injected through the hook.
class Sink {
public:
    // Runs after construction, so the clock stays null until the container calls this hook.
    void Inject(DiContainer& container) { clock = container.Resolve<IClockService>(); }
    IClockService* clock = nullptr;
};

class DiContainerTest : public ::testing::Test {
protected:
    void SetUp() override { Counters::Reset(); }
    LogCapture log;
};

TEST_F(DiContainerTest, SingleInstancesAreSharedAndTransientOnesAreNew)
{
    DiContainer container;
    // The interface and the class are bound separately, and each binding keeps its own lifetime
    // although both make a FakeClockService.
    container.Bind<IClockService>().To<FakeClockService>().AsSingle();
    container.Bind<FakeClockService>().AsTransient();

    IClockService* first = container.Resolve<IClockService>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, container.Resolve<IClockService>());
    EXPECT_EQ(first->Now(), 42);
    EXPECT_EQ(Counters::clocks, 1);

    FakeClockService* a = container.Resolve<FakeClockService>();
    FakeClockService* b = container.Resolve<FakeClockService>();
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a, b);
    // One shared clock from the interface binding plus one for each of the two transient
    // resolutions.
    EXPECT_EQ(Counters::clocks, 3);
}

TEST_F(DiContainerTest, EagerBindingsAreMadeAtStartAndLazyOnesOnFirstUse)
{
    DiContainer container;
    // NonLazy moves creation to Start. It does not create a second instance, so resolving
    // afterwards leaves the count at 1.
    container.Bind<IClockService>().To<FakeClockService>().AsSingle().NonLazy();
    container.Bind<Service>().AsSingle();

    EXPECT_EQ(Counters::clocks, 0); // nothing before Start
    container.Start();
    EXPECT_EQ(Counters::clocks, 1);
    EXPECT_EQ(Counters::services, 0);

    container.Resolve<IClockService>();
    EXPECT_EQ(Counters::clocks, 1); // the eager one is the shared one
    container.Resolve<Service>();
    container.Resolve<Service>();
    EXPECT_EQ(Counters::services, 1);
}

TEST_F(DiContainerTest, OneBindingServesTheClassAndAllItsInterfaces)
{
    DiContainer container;
    container.BindInterfacesAndSelfTo<Service>().AsSingle();

    Service* self = container.Resolve<Service>();
    IClockService* clock = container.Resolve<IClockService>();
    INamed* named = container.Resolve<INamed>();
    ASSERT_NE(self, nullptr);
    // The casts matter: a base at an offset has a different address from the object itself. Each
    // expected pointer is therefore converted to its interface before comparing, and the single
    // construction confirms that all three lead to one object.
    EXPECT_EQ(clock, static_cast<IClockService*>(self));
    EXPECT_EQ(named, static_cast<INamed*>(self));
    EXPECT_EQ(named->Name(), "service"); // called through the offset base
    EXPECT_EQ(Counters::services, 1);
}

TEST_F(DiContainerTest, IdBindingsAreSeparateFromUnnamedOnes)
{
    DiContainer container;
    // A binding is found by its type together with its id, so the two strings do not clash, and
    // the bool cannot be found without its id.
    container.Bind<bool>().WithId("AutoStartWaiters").FromValue(false);
    container.Bind<std::string>().WithId("appsflyer_id").FromValue(std::string("af-1"));
    container.Bind<std::string>().FromValue(std::string("plain"));

    const bool* autoStart = container.Resolve<bool>("AutoStartWaiters");
    ASSERT_NE(autoStart, nullptr);
    EXPECT_FALSE(*autoStart);
    EXPECT_EQ(*container.Resolve<std::string>("appsflyer_id"), "af-1");
    EXPECT_EQ(*container.Resolve<std::string>(), "plain");
    EXPECT_TRUE(log.Errors().empty());

    // TryResolve and Resolve both return null for a missing binding, but only Resolve logs an
    // error. The log is checked between the two to tell them apart.
    EXPECT_EQ(container.TryResolve<bool>(), nullptr); // optional: silent
    EXPECT_EQ(container.TryResolve<bool>("Ads"), nullptr);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(container.Resolve<bool>("Ads"), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("with id 'Ads'"), std::string::npos);
}

TEST_F(DiContainerTest, ResolveAllGivesEveryBindingInOrder)
{
    DiContainer container;
    // No bindings at all is an empty list, not an error.
    EXPECT_TRUE(container.ResolveAll<IClockService>().empty());

    container.Bind<IClockService>().To<FakeClockService>().AsSingle();
    container.Bind<IClockService>().To<Service>().AsSingle();
    // Bound under an id, so it is left out of the unnamed list and found only when asked for by
    // that id.
    container.Bind<IClockService>().WithId("other").To<FakeClockService>().AsSingle();

    const std::vector<IClockService*> all = container.ResolveAll<IClockService>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Now(), 42);
    EXPECT_EQ(all[1]->Now(), 7);
    // Compares vectors of pointers, so equality means the same instances in the same order.
    EXPECT_EQ(container.ResolveAll<IClockService>(), all); // same instances again
    EXPECT_EQ(container.ResolveAll<IClockService>("other").size(), 1u);

    // A single resolution cannot choose between two.
    EXPECT_EQ(container.Resolve<IClockService>(), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(DiContainerTest, CreatedObjectsGetTheirDependencies)
{
    DiContainer container;
    container.Bind<IClockService>().To<FakeClockService>().AsSingle();
    container.Bind<Reporter>().AsSingle();
    container.Bind<Sink>().AsSingle();

    IClockService* clock = container.Resolve<IClockService>();
    EXPECT_EQ(container.Resolve<Reporter>()->clock, clock);
    EXPECT_EQ(container.Resolve<Sink>()->clock, clock);

    // Makes a separate object that the caller owns. It is injected like the bound one, but is not
    // the instance the binding serves.
    std::unique_ptr<Sink> owned = container.Instantiate<Sink>();
    EXPECT_EQ(owned->clock, clock);
    EXPECT_NE(owned.get(), container.Resolve<Sink>());

    Sink existing;
    // Only queues the object. The hook runs in Start, so the object must stay alive until then.
    container.QueueForInject(existing);
    EXPECT_EQ(existing.clock, nullptr);
    container.Start();
    EXPECT_EQ(existing.clock, clock);
}

TEST_F(DiContainerTest, BorrowedInstancesAreServedAsTheyAre)
{
    // Declared outside the block so that it outlives the container, which only borrows it; the
    // call after the block would touch a dead object if the container had freed it.
    FakeClockService external;
    {
        DiContainer container;
        container.Bind<IClockService>().FromInstance(external);
        EXPECT_EQ(container.Resolve<IClockService>(), &external);
    }
    EXPECT_EQ(external.Now(), 42); // not freed by the container
}

TEST_F(DiContainerTest, MissingOrBrokenBindingsAreLoggedNotFatal)
{
    DiContainer container;
    // The binding exists but names no class to make, which is a different error from having no
    // binding.
    container.Bind<INamed>(); // an interface with nothing to make it
    container.Bind<Reporter>().AsSingle(); // needs a clock nobody bound

    EXPECT_EQ(container.Resolve<IClockService>(), nullptr);
    EXPECT_EQ(container.Resolve<INamed>(), nullptr);
    // The object is delivered even though its dependency failed. Its constructor's own Resolve
    // logs the third error and leaves the clock null.
    Reporter* reporter = container.Resolve<Reporter>();
    ASSERT_NE(reporter, nullptr);
    EXPECT_EQ(reporter->clock, nullptr);

    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("No binding of"), std::string::npos);
    EXPECT_NE(errors[0].find("IClockService"), std::string::npos);
    EXPECT_NE(errors[1].find("does not say how to create"), std::string::npos);
}

// Each needs the other.
class Egg;
// The constructor is only declared here, because its body needs the complete Egg class; it is
// defined below, after Egg.
class Chicken {
public:
    explicit Chicken(DiContainer& container);
    Egg* egg;
};
class Egg {
public:
    explicit Egg(DiContainer& container) : chicken(container.Resolve<Chicken>()) {}
    Chicken* chicken;
};
Chicken::Chicken(DiContainer& container) : egg(container.Resolve<Egg>()) {}

TEST_F(DiContainerTest, CircularDependenciesAreReported)
{
    DiContainer container;
    container.Bind<Chicken>().AsSingle();
    container.Bind<Egg>().AsSingle();

    // Making the Chicken resolves the Egg, whose constructor asks for the Chicken that is still
    // being built. That inner request gets null and one error, so the outer link is set and the
    // inner one is not.
    Chicken* chicken = container.Resolve<Chicken>();
    ASSERT_NE(chicken, nullptr);
    ASSERT_NE(chicken->egg, nullptr);
    EXPECT_EQ(chicken->egg->chicken, nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Circular dependency"), std::string::npos);
}

// --- factories

class Command {
public:
    // The parameter hides the member, so the inner name in the initializer is the parameter, which
    // is moved into the member.
    Command(std::string name) : name(std::move(name)) {}
    void Inject(DiContainer& container) { clock = container.Resolve<IClockService>(); }
    virtual ~Command() = default;
    std::string name;
    IClockService* clock = nullptr;
};

enum class Kind { Sequence, Parallel, Other };

class KindFactory {
public:
    // Counts factory objects, not products, to show whether one factory is reused between Create
    // calls.
    KindFactory() { ++made; }
    std::unique_ptr<Command> Create(Kind kind)
    {
        switch (kind) {
        case Kind::Sequence: return std::make_unique<Command>("sequence");
        case Kind::Parallel: return std::make_unique<Command>("parallel");
        // Kind::Other lands here, to give the test a custom factory that declines to make
        // anything.
        default: return nullptr;
        }
    }
    static inline int made = 0;
};

TEST_F(DiContainerTest, FactoriesMakeNewInjectedObjectsFromArguments)
{
    DiContainer container;
    container.Bind<IClockService>().To<FakeClockService>().AsSingle();
    // With no method or custom factory named, the product is constructed from the string argument
    // and then injected. The factory itself is resolved by its full type, arguments included.
    container.BindFactory<Command, std::string>();

    auto* factory = container.Resolve<Engine::Factory<Command, std::string>>();
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<Command> a = factory->Create("a");
    std::unique_ptr<Command> b = factory->Create("b");
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(b->name, "b");
    EXPECT_EQ(a->clock, container.Resolve<IClockService>());
}

TEST_F(DiContainerTest, FactoriesCanBeServedByAMethodOrACustomFactory)
{
    // Not covered by the fixture's SetUp, so it is reset here.
    KindFactory::made = 0;
    DiContainer container;
    // Both factories make a Command and differ only in their argument type, Kind or int, which is
    // what tells them apart when resolved.
    container.BindFactory<Command, Kind>().FromFactory<KindFactory>();
    container.BindFactory<Command, int>().FromMethod(
        [](DiContainer&, int n) { return std::make_unique<Command>("n" + std::to_string(n)); });
    container.BindFactory<INamed>(); // nothing says how to make one

    auto* byKind = container.Resolve<Engine::Factory<Command, Kind>>();
    EXPECT_EQ(byKind->Create(Kind::Sequence)->name, "sequence");
    EXPECT_EQ(byKind->Create(Kind::Parallel)->name, "parallel");
    // The null from the custom factory is passed on without an error, and all three calls used the
    // one KindFactory.
    EXPECT_EQ(byKind->Create(Kind::Other), nullptr);
    EXPECT_EQ(KindFactory::made, 1);

    auto* byNumber = container.Resolve<Engine::Factory<Command, int>>();
    EXPECT_EQ(byNumber->Create(3)->name, "n3");

    EXPECT_EQ(container.Resolve<Engine::Factory<INamed>>()->Create(), nullptr);
    // The one error belongs to the INamed factory, which fails on Create. No clock is bound here,
    // so a Command sent through its Inject hook would have logged an error too: products of a
    // method or custom factory do not get that hook called.
    EXPECT_EQ(log.Errors().size(), 1u);
}

// --- start and teardown

std::vector<std::string> g_events;

// Writes each callback to the shared event list under its own name, so the order across objects
// can be checked. It implements both interfaces and lists them for the container.
class Lifecycle final : public Engine::IInitializable, public Engine::Rx::IDisposable {
public:
    using Interfaces = Engine::InterfaceList<Engine::IInitializable, Engine::Rx::IDisposable>;
    // Numbers instances in order of construction, so L1 is whichever the container makes first,
    // not whichever was bound first.
    Lifecycle() : name("L" + std::to_string(++count)) {}
    void Inject(DiContainer&) { g_events.push_back(name + ".Inject"); }
    void Initialize() override { g_events.push_back(name + ".Initialize"); }
    void Dispose() override { g_events.push_back(name + ".Dispose"); }
    std::string name;
    static inline int count = 0;
};

class Other final : public Engine::IInitializable {
public:
    void Initialize() override { g_events.push_back("Other.Initialize"); }
};

TEST_F(DiContainerTest, InitialisesAtStartAndDisposesAtTeardown)
{
    // The list and the counter are shared statics; old values would change the names and the
    // expected sequence.
    g_events.clear();
    Lifecycle::count = 0;
    {
        DiContainer container;
        container.BindInterfacesAndSelfTo<Lifecycle>().AsSingle();
        container.Bind<Engine::IInitializable>().To<Other>().AsSingle();
        container.Bind<Lifecycle>().WithId("second").AsSingle().NonLazy();
        EXPECT_TRUE(g_events.empty());
        container.Start();
        // The NonLazy binding is made first and becomes L1. The initializable ones are then
        // collected, which creates L2, and initialized in binding order: L2, then Other. Other has
        // no Inject hook and so leaves no event for it.
        EXPECT_EQ(g_events, (std::vector<std::string>{"L1.Inject", "L2.Inject", "L2.Initialize", "Other.Initialize"}));
        g_events.clear();
        // The second Start logs an error and repeats no callback: the list, cleared just before,
        // holds only the teardown event after the block.
        container.Start();
        EXPECT_EQ(log.Errors().size(), 1u); // started once only
    }
    // The eager L1 is bound as itself only, so neither initialised nor disposed.
    EXPECT_EQ(g_events, (std::vector<std::string>{"L2.Dispose"}));
}

class FillingInstaller final : public Engine::Installer {
public:
    // Container() gives the container being installed into, so this method is meant to run through
    // DiContainer::Install.
    void InstallBindings() override { Container().Bind<IClockService>().To<FakeClockService>().AsSingle(); }
};

TEST_F(DiContainerTest, InstallersFillTheContainer)
{
    DiContainer container;
    FillingInstaller installer;
    // Runs InstallBindings at once, so the clock can be resolved without calling Start.
    container.Install(installer);
    ASSERT_NE(container.Resolve<IClockService>(), nullptr);

}

// The application's container belongs to the runtime it was set in: a dying
// container lets go of it, a new runtime has none, and one outliving its runtime dies quietly.
TEST_F(DiContainerTest, TheApplicationsContainerIsTheRuntimes)
{
    EXPECT_EQ(DiContainer::Application(), nullptr);
    // Created before the runtime and declared outside its block, so it survives the runtime it
    // gets registered in.
    auto outliving = std::make_unique<DiContainer>();
    {
        Engine::Runtime runtime;
        EXPECT_EQ(DiContainer::Application(), nullptr);
        {
            DiContainer shared;
            // Registers a plain pointer to a local container. It is cleared when that container is
            // destroyed at the end of the block, so Application does not return a dangling
            // address.
            DiContainer::SetApplication(&shared);
            EXPECT_EQ(DiContainer::Application(), &shared);
        }
        EXPECT_EQ(DiContainer::Application(), nullptr) << "a dying container lets go";
        DiContainer::SetApplication(outliving.get());
        EXPECT_EQ(DiContainer::Application(), outliving.get());
    }
    Engine::Runtime next;
    EXPECT_EQ(DiContainer::Application(), nullptr) << "nothing of the last runtime is left";
    // Destroying the old container after its runtime has gone must neither fail nor disturb the
    // new runtime, which still has no application container.
    outliving.reset();
    EXPECT_EQ(DiContainer::Application(), nullptr);
}

} // namespace
