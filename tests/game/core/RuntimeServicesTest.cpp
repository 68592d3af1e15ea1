#include "engine/Event.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/core/RootSingletonManager.h"
#include "game/core/ScriptableSingleton.h"
#include "game/core/Singleton.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using Engine::Runtime;
using Engine::Subscription;

namespace CoreTest {
namespace {

// Counts the objects of each kind alive, and notes the order they go in.
struct Census {
    static inline int alive = 0;
    static inline std::vector<std::string> gone;
};

class FirstService final : public Singleton<FirstService> {
public:
    FirstService() { ++Census::alive; }
    FirstService(const FirstService& other) : Singleton<FirstService>(other) { ++Census::alive; }
    ~FirstService() override { --Census::alive; }
    void OnDestroy() override
    {
        Census::gone.push_back("first");
        Singleton<FirstService>::OnDestroy();
    }
    void Awake() override { ++awakes; }
    int awakes = 0;
};

class SecondService final : public Singleton<SecondService> {
public:
    SecondService() { ++Census::alive; }
    SecondService(const SecondService& other) : Singleton<SecondService>(other) { ++Census::alive; }
    ~SecondService() override { --Census::alive; }
    void OnDestroy() override
    {
        Census::gone.push_back("second");
        Singleton<SecondService>::OnDestroy();
    }
    // A service that listens to another's class-wide event for as long as it is enabled.
    void OnEnable() override { OnSomething.Subscribe(*this, [this] { ++heard; }); }
    int heard = 0;
    static inline Engine::Event<> OnSomething{Engine::kClassWide};
};

class RunLoader final : public Quorvane::Core::Utils::RootSingletonManager<RunLoader> {
public:
    RunLoader() { ++Census::alive; }
    RunLoader(const RunLoader& other) : RootSingletonManager<RunLoader>(other) { ++Census::alive; }
    ~RunLoader() override { --Census::alive; }
};

// Asks for a service while the run ends, as a view's clean-up may.
class Goodbye final : public Engine::ComponentOf<Goodbye> {
public:
    void OnDestroy() override { answered = FirstService::Instance() != nullptr; }
    static inline bool answered = true;
};

struct Tuning {
    Tuning() { ++Census::alive; }
    Tuning(const Tuning&) { ++Census::alive; }
    ~Tuning() { --Census::alive; }
    Tuning& operator=(const Tuning&) = default;
    int lives = 5;
};

void from_json(const nlohmann::json& json, Tuning& tuning) { tuning.lives = json.value("lives", tuning.lives); }

// Held by a listener: alive while the listener is.
struct Token {
    Token() { ++Census::alive; }
    Token(const Token&) { ++Census::alive; }
    ~Token() { --Census::alive; }
};

TEST(RuntimeServicesTest, RuntimesComeAndGoWithNothingLeftOver)
{
    TempFolder folder;
    std::filesystem::create_directories(folder / "Settings");
    std::filesystem::create_directories(folder / "Templates");
    std::ofstream(folder / "Settings" / "Tuning.json") << R"({"lives": 8})";
    std::ofstream(folder / "Templates" / "Box.json") << R"({"name": "Box", "components": [{"type": "Image"}]})";
    const auto previousRoot = Engine::Resources::Root();
    Engine::Resources::SetRoot(folder.path());

    Subscription outliving; // held past its runtime: it must end quietly
    for (int run = 0; run < 25; ++run) {
        SCOPED_TRACE(run);
        Census::gone.clear();
        {
            Runtime runtime;
            EXPECT_EQ(runtime.services().count(), 0u) << "a fresh runtime starts with no services";
            EXPECT_EQ(SecondService::OnSomething.listenerCount(), 0u);

            FirstService* first = FirstService::Instance();
            SecondService* second = SecondService::Instance();
            ASSERT_TRUE(first && second);
            EXPECT_EQ(first->awakes, 1) << "made afresh in this run";
            EXPECT_EQ(ScriptableSingleton<Tuning>::Instance().lives, 8);
            runtime.CreateObject("Services").AddComponent<RunLoader>();
            runtime.CreateObject("View").AddComponent<Goodbye>();
            EXPECT_NE(static_cast<RunLoader*>(RunLoader::Instance), nullptr);
            outliving = SecondService::OnSomething.Subscribe([token = Token()] {});
            const Subscription scoped = SecondService::OnSomething.Subscribe([token = Token()] {});
            ASSERT_NE(Engine::TemplateLibrary::Of(runtime).Instantiate("Box", nullptr), nullptr);

            SecondService::OnSomething.Raise();
            EXPECT_EQ(second->heard, 1);
            EXPECT_EQ(SecondService::OnSomething.listenerCount(), 3u);
            runtime.Tick();
        }
        EXPECT_EQ(Census::alive, 0) << "every instance, record and listener went with the runtime";
        EXPECT_EQ(Census::gone, (std::vector<std::string>{"second", "first"})) << "the last made goes first";
        EXPECT_FALSE(Goodbye::answered) << "none while the run ends, and none made anew";
        EXPECT_FALSE(outliving.active());
        outliving.Dispose();
    }
    Engine::Resources::SetRoot(previousRoot);
}

TEST(RuntimeServicesDeathTest, AServiceAskedForAfterItsRuntimeIsAClearError)
{
    {
        Runtime runtime;
        FirstService::Instance();
    }
    EXPECT_DEATH(FirstService::Instance(), "Singleton FirstService::Instance\\(\\) with no engine runtime");
    EXPECT_DEATH(ScriptableSingleton<Tuning>::Instance(), "Settings record Tuning used with no engine runtime");
    EXPECT_EQ(static_cast<RunLoader*>(RunLoader::Instance), nullptr) << "no runtime, no surviving copy";
}

} // namespace
} // namespace CoreTest
