/*
 * Exercises two kinds of singleton against a real Runtime. Singleton finds or creates its object
 * when Instance() is called, while RootSingletonManager is claimed by the first component to be
 * added, and later copies switch themselves off and are removed. Scenes registered by the fixtures
 * supply the reloads, and Tick runs the frame in which Start is called and removals take effect.
 */
#include "engine/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/core/RootSingletonManager.h"
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

using Engine::Runtime;
using Engine::SceneObject;

namespace CoreTest {

class Manager final : public Singleton<Manager> {
public:
    void Awake() override { ++awakes; }
    int awakes = 0;
    int state = 0;
};

class Loader final : public Quorvane::Core::Utils::RootSingletonManager<Loader> {
public:
    void Start() override
    {
        ++starts;
        ++allStarts;
    }
    int state = 0;
    int starts = 0;
    // Counts starts over all copies, even ones since destroyed. Being static it also carries over
    // between tests, so a test must reset it before relying on it.
    static inline int allStarts = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest()
    {
        runtime.scenes().RegisterScene(0, "Splash", [](Runtime&) {});
        runtime.scenes().RegisterScene(1, "Main", [](Runtime& rt) { rt.CreateObject("Scenery"); });
    }
    // Called outside a frame, the load builds the scene at once; the Tick then gives the new
    // objects their first frame.
    void LoadScene(int index)
    {
        runtime.scenes().LoadScene(index);
        runtime.Tick();
    }

    Runtime runtime;
};

TEST_F(SingletonTest, InstanceCreatesOneObjectNamedAfterTheClassThatSurvivesSceneLoads)
{
    Manager* manager = Singleton<Manager>::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().name(), "Manager");
    EXPECT_EQ(manager->awakes, 1);
    EXPECT_EQ(Singleton<Manager>::Instance(), manager);
    EXPECT_EQ(runtime.roots().size(), 1u);

    manager->state = 4;
    LoadScene(1);
    EXPECT_EQ(Singleton<Manager>::Instance(), manager);
    EXPECT_EQ(manager->state, 4);
    EXPECT_EQ(runtime.FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(SingletonTest, InstanceTakesTheOneAlreadyInTheScene)
{
    // Placed sits below a root, so the search has to reach children as well. The root count of 1
    // below is Canvas alone.
    Manager& placed = runtime.CreateObject("Canvas").CreateChild("Placed").AddComponent<Manager>();
    EXPECT_EQ(Singleton<Manager>::Instance(), &placed);
    EXPECT_EQ(runtime.roots().size(), 1u);
    EXPECT_FALSE(placed.gameObject().dontDestroyOnLoad()); // found, not created: left where it is
}

TEST_F(SingletonTest, NoInstanceOnceOneWasDestroyed)
{
    Manager* manager = Singleton<Manager>::Instance();
    runtime.Destroy(manager->gameObject());
    // Null instead of a fresh object keeps late callers from bringing the singleton back during
    // the same run.
    EXPECT_EQ(Singleton<Manager>::Instance(), nullptr);
    EXPECT_TRUE(runtime.roots().empty()); // and nothing new was created

    // Starting another Runtime lifts the block, even though the fixture's own is still alive.
    Runtime next; // a new run
    EXPECT_NE(Singleton<Manager>::Instance(), nullptr);
}

class RootSingletonManagerTest : public SingletonTest {
protected:
    RootSingletonManagerTest()
    {
        // Each load makes a new copy and marks it with 99, so a later copy that overwrote the
        // first would show in the first one's state.
        runtime.scenes().RegisterScene(2, "WithLoader", [](Runtime& rt) {
            rt.CreateObject("Services").CreateChild("Loader copy").AddComponent<Loader>().state = 99;
        });
    }
};

TEST_F(RootSingletonManagerTest, TheFirstCopyIsRenamedLiftedToTheTopAndKept)
{
    // Adding the component is enough to trigger the takeover: no Tick is needed before the name,
    // parent and Instance are checked.
    Loader& first = runtime.CreateObject("Services").CreateChild("CoreLoader(Clone)").AddComponent<Loader>();
    EXPECT_EQ(Loader::Instance, &first);
    EXPECT_EQ(first.gameObject().name(), "Loader");
    EXPECT_EQ(first.gameObject().parent(), nullptr);
    EXPECT_TRUE(first.gameObject().dontDestroyOnLoad());
    EXPECT_FALSE(first.isDuplicate());
}

TEST_F(RootSingletonManagerTest, ALaterCopyRemovesItselfAndTheFirstKeepsItsState)
{
    LoadScene(2);
    Loader* first = Loader::Instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->state, 99);
    first->state = 5;
    // The first copy's Start must be over before the counter is cleared, or it would be taken for
    // a start of the second copy.
    runtime.Tick();
    Loader::allStarts = 0;

    runtime.scenes().LoadScene(2); // outside a frame: the scene is built now, with another copy
    EXPECT_EQ(Loader::Instance, first);
    // Passing true includes inactive objects; the second copy is already switched off and would be
    // missed otherwise.
    const auto loaders = runtime.FindObjectsOfType<Loader>(true);
    ASSERT_EQ(loaders.size(), 2u);
    // The search order is not relied on, so the copy is whichever entry is not the first.
    Loader* copy = loaders[0] == first ? loaders[1] : loaders[0];
    EXPECT_TRUE(copy->isDuplicate());
    EXPECT_FALSE(copy->gameObject().activeInHierarchy()); // switched off at once

    runtime.Tick();
    EXPECT_EQ(runtime.FindObjectsOfType<Loader>(true), std::vector<Loader*>{first});
    EXPECT_EQ(Loader::allStarts, 0); // the copy never ran
    EXPECT_EQ(first->state, 5);
    EXPECT_EQ(first->starts, 1);
}

// Made during a frame, the copy is gone by the end of that frame.
class Spawner final : public Engine::ComponentOf<Spawner> {
public:
    void Update() override
    {
        // The flag limits this to one extra Loader, made in the first Update.
        if (!spawned)
            Runtime::Current().CreateObject("Another").AddComponent<Loader>();
        spawned = true;
    }
    bool spawned = false;
};

TEST_F(RootSingletonManagerTest, ACopyMadeDuringAFrameIsGoneAtItsEnd)
{
    Loader& first = runtime.CreateObject("Loader").AddComponent<Loader>();
    runtime.CreateObject("Spawner").AddComponent<Spawner>();
    runtime.Tick();
    EXPECT_EQ(runtime.FindObjectsOfType<Loader>(true), std::vector<Loader*>{&first});
    EXPECT_EQ(first.starts, 1);
}

TEST_F(RootSingletonManagerTest, TwoContainersWithTheSameTemplateShareTheFirstCopy)
{
    // Built directly and not through the runtime, the template is not among the objects
    // FindObjectsOfType returns.
    SceneObject templ("LoaderTemplate");
    const Loader& authored = templ.AddComponent<Loader>();
    Engine::DiContainer one;
    // NonLazy has Start make the copy without anyone resolving it. The second container's copy
    // then finds the first in place and is gone after the Tick.
    one.Bind<Loader>().FromTemplate(authored).NonLazy();
    one.Start();
    Engine::DiContainer two;
    two.Bind<Loader>().FromTemplate(authored).NonLazy();
    two.Start();
    runtime.Tick();
    EXPECT_EQ(runtime.FindObjectsOfType<Loader>(true), std::vector<Loader*>{one.Resolve<Loader>()});
}

} // namespace CoreTest
