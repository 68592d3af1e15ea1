/*
 * Installs a component template into a container and checks what can be resolved afterwards.
 * Install sets up the bindings, and Start makes the copy in the current Runtime, so the Runtime
 * has to exist first.
 */
#include "engine/ComponentOf.h"
#include "engine/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/core/TemplateInstaller.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace CoreTest {

class IRemote {
public:
    virtual ~IRemote() = default;
    virtual int Value() const = 0;
};

class RemoteManager final : public Engine::ComponentOf<RemoteManager>, public IRemote {
public:
    using Interfaces = Engine::InterfaceList<IRemote>;
    void Awake() override { ++awakes; }
    int Value() const override { return authored; }
    // Set to 12 on the template; reading 12 from the resolved manager proves that authored values
    // reach the copy.
    int authored = 0;
    int awakes = 0;
};

class RemoteInstaller final : public Quorvane::Core::Installers::TemplateInstaller<RemoteManager> {
public:
    using TemplateInstaller::TemplateInstaller;
};

TEST(TemplateInstallerTest, BindsTheTemplatesClassAndInterfacesToOneEagerCopy)
{
    Engine::Runtime runtime;
    Engine::SceneObject templ("Remote");
    RemoteManager& authored = templ.AddComponent<RemoteManager>();
    authored.authored = 12;

    Engine::DiContainer container;
    RemoteInstaller installer(&authored);
    container.Install(installer);
    container.Start();

    // The template lives outside the runtime, so the one root is the copy, made before anything is
    // resolved.
    ASSERT_EQ(runtime.roots().size(), 1u);
    auto* manager = container.Resolve<RemoteManager>();
    ASSERT_NE(manager, nullptr);
    // The interface and the class must lead to the same object, not to a copy each.
    EXPECT_EQ(container.Resolve<IRemote>(), manager);
    EXPECT_EQ(manager->Value(), 12);
    EXPECT_EQ(manager->awakes, 1);
}

TEST(TemplateInstallerTest, AMissingTemplateIsLogged)
{
    LogCapture log;
    Engine::Runtime runtime;
    Engine::DiContainer container;
    // Without a template, installing logs the error and leaves the class unbound, and the
    // container can still start.
    RemoteInstaller installer;
    container.Install(installer);
    container.Start();
    EXPECT_EQ(container.TryResolve<RemoteManager>(), nullptr);
    EXPECT_TRUE(runtime.roots().empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

} // namespace CoreTest
