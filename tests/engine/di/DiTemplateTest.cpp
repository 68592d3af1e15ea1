/*
 * Exercises bindings that get their instance by copying an authored SceneObject tree. The fixture
 * builds a template with a Manager on top and a Helper on a child, and keeps it outside the
 * runtime's roots. Start or the first Resolve copies the whole tree into the runtime, injects its
 * components and then wakes them. The tests follow that copy through a scene load, an outside
 * destruction and the death of its container.
 */
#include "engine/ComponentOf.h"
#include "engine/Runtime.h"
#include "engine/di/DiContainer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using Engine::DiContainer;
using Engine::SceneObject;

namespace {

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual int Greet() const = 0;
};

class Greeter final : public IGreeter {
public:
    int Greet() const override { return 5; }
};

// A service component on an authored template; records what it saw on waking.
class Manager final : public Engine::ComponentOf<Manager>, public Engine::IInjectable {
public:
    void Inject(DiContainer& container) override { greeter = container.Resolve<IGreeter>(); }
    void Awake() override
    {
        ++awakes;
        // Keeps what was injected by this moment; it would stay null if waking came before
        // injection.
        greeterAtAwake = greeter;
    }
    IGreeter* greeter = nullptr;
    IGreeter* greeterAtAwake = nullptr;
    int awakes = 0;
    // Set to 9 on the template only, so a copy that shows 9 must have taken over the template's
    // values.
    int authored = 0;
};

// A helper component deeper in the template.
class Helper final : public Engine::ComponentOf<Helper>, public Engine::IInjectable {
public:
    void Inject(DiContainer& container) override { greeter = container.Resolve<IGreeter>(); }
    IGreeter* greeter = nullptr;
};

class DiTemplateTest : public ::testing::Test {
protected:
    DiTemplateTest()
    {
        // Placed on a child so the tests can see that injection reaches the whole tree and not
        // just the bound component.
        templ.CreateChild("Inner").AddComponent<Helper>();
        Manager& authored = templ.AddComponent<Manager>();
        authored.authored = 9;
        manager = &authored;
        // An empty scene, there only so that LoadScene has somewhere to go.
        runtime.scenes().RegisterScene(1, "Next", [](Engine::Runtime&) {});
    }

    Engine::Runtime runtime;
    SceneObject templ{"ManagerTemplate"};
    Manager* manager = nullptr;
    LogCapture log;
};

TEST_F(DiTemplateTest, AnEagerTemplateBindingPutsOneAwakeInjectedCopyInTheScene)
{
    DiContainer container;
    container.Bind<IGreeter>().To<Greeter>().AsSingle();
    container.Bind<Manager>().FromTemplate(*manager).NonLazy();

    // Neither the template nor the binding alone puts anything in the scene.
    EXPECT_TRUE(runtime.roots().empty());
    container.Start();
    ASSERT_EQ(runtime.roots().size(), 1u);

    SceneObject& copy = *runtime.roots().front();
    EXPECT_EQ(copy.name(), "ManagerTemplate");
    Manager* made = container.Resolve<Manager>();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, manager);
    EXPECT_EQ(&made->gameObject(), &copy);
    EXPECT_EQ(made->authored, 9); // the template's values were copied
    EXPECT_EQ(made->awakes, 1);
    EXPECT_EQ(made->greeterAtAwake, container.Resolve<IGreeter>()); // injected before waking
    EXPECT_EQ(copy.Find("Inner")->GetComponent<Helper>()->greeter, container.Resolve<IGreeter>());
    EXPECT_EQ(manager->awakes, 0); // the template itself never wakes
    // Asking again gives the same copy and adds no root, although the binding never says AsSingle.
    EXPECT_EQ(container.Resolve<Manager>(), made);
    EXPECT_EQ(runtime.roots().size(), 1u);

    // Had the copy gone with the old scene, the next Resolve would return null and log an error,
    // as it does for a destroyed copy.
    runtime.scenes().LoadScene(1);
    runtime.Tick();
    EXPECT_EQ(container.Resolve<Manager>(), made); // kept across scene loads
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(DiTemplateTest, ALazyTemplateBindingIsCopiedOnFirstUse)
{
    DiContainer container;
    container.Bind<IGreeter>().To<Greeter>().AsSingle();
    container.Bind<Manager>().FromTemplate(*manager);
    container.Start();
    EXPECT_TRUE(runtime.roots().empty());

    ASSERT_NE(container.Resolve<Manager>(), nullptr);
    EXPECT_EQ(runtime.roots().size(), 1u);
}

TEST_F(DiTemplateTest, ADestroyedCopyIsReportedAndTheContainerCleansUpTheRest)
{
    {
        DiContainer container;
        container.Bind<IGreeter>().To<Greeter>().AsSingle();
        container.Bind<Manager>().FromTemplate(*manager);
        Manager* made = container.Resolve<Manager>();
        ASSERT_NE(made, nullptr);
        // Destroys the copy behind the container's back. The binding then answers null with an
        // error; it neither hands out the dead object nor makes a fresh copy.
        runtime.Destroy(made->gameObject());

        EXPECT_EQ(container.Resolve<Manager>(), nullptr);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("was destroyed"), std::string::npos);
    }
    {
        DiContainer container;
        // No IGreeter is bound here, so injection logs errors; this block looks only at the roots.
        container.Bind<Manager>().FromTemplate(*manager);
        container.Resolve<Manager>();
        EXPECT_EQ(runtime.roots().size(), 1u);
    }
    EXPECT_TRUE(runtime.roots().empty()); // the container's copies go with it
}

} // namespace
