/*
 * Creates and destroys engine runtimes in one process and checks that each starts clean, although
 * services, settings and events are reached through static calls. One test counts live objects
 * through Census, another sets up the state of a whole screen and looks for traces of it in the
 * next run, and the last asks for services once no runtime is left. The scopes matter throughout:
 * a runtime's end is the closing brace of its block, and the checks after it depend on that.
 */
#include "engine/Event.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/di/DiContainer.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiSystems.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/RootSingletonManager.h"
#include "game/core/ScriptableSingleton.h"
#include "game/core/Singleton.h"
#include "game/device/AndroidVibrator.h"
#include "game/progress/TimeManager.h"
#include "game/ui/TextLocalizable.h"
#include "support/FakeDeviceClock.h"
#include "support/FakeVibrator.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Engine::Runtime;
using Engine::Subscription;

namespace CoreTest {
namespace {

// Counts the objects of each kind alive, and notes the order they go in.
struct Census {
    // Raised by each constructor and lowered by each destructor of the counted types. It is not
    // reset between runs, so a leak shows in every later run too.
    static inline int alive = 0;
    // Names in the order of OnDestroy; the test empties it at the start of each run.
    static inline std::vector<std::string> gone;
};

class FirstService final : public Singleton<FirstService> {
public:
    FirstService() { ++Census::alive; }
    // Written out because an implicit copy would not raise the count, though its destructor would
    // still lower it.
    FirstService(const FirstService& other) : Singleton<FirstService>(other) { ++Census::alive; }
    ~FirstService() override { --Census::alive; }
    void OnDestroy() override
    {
        Census::gone.push_back("first");
        // The override replaces the base's own clean-up, so it has to call it.
        Singleton<FirstService>::OnDestroy();
    }
    void Awake() override { ++awakes; }
    // Kept per instance, so a 1 in every run means a new object that was woken once.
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
    // Static, so the event itself outlives every runtime. Its listeners must not, which is why
    // each run first checks for a count of 0.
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
    // Asking for a service normally makes it when there is none; during the teardown the answer
    // has to be null.
    void OnDestroy() override { answered = FirstService::Instance() != nullptr; }
    // Starts true, so the first run fails if OnDestroy is never called.
    static inline bool answered = true;
};

struct Tuning {
    Tuning() { ++Census::alive; }
    Tuning(const Tuning&) { ++Census::alive; }
    ~Tuning() { --Census::alive; }
    // Assigning creates no object, so the default does and the count stays right.
    Tuning& operator=(const Tuning&) = default;
    // Differs from the 8 in the test's file, so a record that was never loaded is noticed.
    int lives = 5;
};

// Keeps the current value when the key is absent. It sits in Tuning's namespace so that the JSON
// library finds it by argument lookup.
void from_json(const nlohmann::json& json, Tuning& tuning) { tuning.lives = json.value("lives", tuning.lives); }

// Held by a listener: alive while the listener is.
struct Token {
    Token() { ++Census::alive; }
    // With this declared there is no implicit move, so moving a lambda that holds a Token is
    // counted as a copy as well.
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

    Subscription outliving; // held past its runtime: it must end quietly
    for (int run = 0; run < 25; ++run) {
        SCOPED_TRACE(run);
        Census::gone.clear();
        {
            // The inner block ends the runtime before the counts below are read.
            Runtime runtime;
            EXPECT_EQ(runtime.services().count(), 0u) << "a fresh runtime starts with no services";
            // Has to come before Tuning and the Box template are asked for, as both files lie in
            // this folder.
            Engine::Resources::SetRoot(runtime, folder.path());
            EXPECT_EQ(SecondService::OnSomething.listenerCount(), 0u);

            FirstService* first = FirstService::Instance();
            SecondService* second = SecondService::Instance();
            ASSERT_TRUE(first && second);
            EXPECT_EQ(first->awakes, 1) << "made afresh in this run";
            EXPECT_EQ(ScriptableSingleton<Tuning>::Instance().lives, 8);
            runtime.CreateObject("Services").AddComponent<RunLoader>();
            runtime.CreateObject("View").AddComponent<Goodbye>();
            EXPECT_NE(static_cast<RunLoader*>(RunLoader::Instance), nullptr);
            // Assigned to the variable outside the block, so this handle is still held when the
            // runtime ends.
            outliving = SecondService::OnSomething.Subscribe([token = Token()] {});
            // Declared after the runtime and so destroyed before it: this one covers a
            // subscription that ends in the usual way.
            const Subscription scoped = SecondService::OnSomething.Subscribe([token = Token()] {});
            ASSERT_NE(Engine::TemplateLibrary::Of(runtime).Instantiate("Box", nullptr), nullptr);

            SecondService::OnSomething.Raise();
            EXPECT_EQ(second->heard, 1);
            // The three are the second service itself, outliving and scoped.
            EXPECT_EQ(SecondService::OnSomething.listenerCount(), 3u);
            runtime.Tick();
        }
        EXPECT_EQ(Census::alive, 0) << "every instance, record and listener went with the runtime";
        EXPECT_EQ(Census::gone, (std::vector<std::string>{"second", "first"})) << "the last made goes first";
        EXPECT_FALSE(Goodbye::answered) << "none while the run ends, and none made anew";
        EXPECT_FALSE(outliving.active());
        // Disposing of a subscription that has already ended must do no harm.
        outliving.Dispose();
    }
}

class OneWordTable final : public ILanguageManager {
public:
    bool HasKey(std::string_view key) const override { return key == "word"; }
    // Gives the same word for any key; HasKey is what limits the table to "word".
    std::optional<std::string> GetTextValue(std::string_view) const override { return "mot"; }
};

// Each run sets up what a screen of the game has (a camera, a canvas with a
// laid-out column holding a text, the active font and language with a table,
// a device clock, a preference, the application's container, a vibrator and a
// folder of packaged files) and the next run finds none of it; under ASan a
// pointer into a run kept for the next one is caught too.
TEST(RuntimeServicesTest, RuntimesLeaveNoCamerasCanvasesLayoutsTextsClocksOrPreferencesBehind)
{
    TempFolder assets;
    // Read before the first runtime, so every run can be checked against the root that applies by
    // default.
    const std::filesystem::path packaged = Engine::Resources::Root();
    const auto systemNow = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        // Because the container is still alive when the runtime ends, its own destruction cannot
        // be what clears the application pointer for the next run.
        const auto container = std::make_unique<Engine::DiContainer>(); // outlives the runtime
        Runtime runtime;
        Engine::InstallUiSystems(runtime);
        EXPECT_EQ(Engine::Camera::main(), nullptr);
        EXPECT_TRUE(Engine::Canvas::Enabled().empty());
        EXPECT_FALSE(Engine::LayoutRebuilder::pending());
        EXPECT_EQ(TextLocalizable::activeFont(), "");
        EXPECT_EQ(TextLocalizable::activeLanguage(), "");
        EXPECT_EQ(TextLocalizable::languageManager(), nullptr);
        // The two clocks are read one after the other, so a minute's difference is allowed.
        EXPECT_NEAR(TimeManager::UnixUtcNow(), systemNow(), 60) << "the system clock";
        EXPECT_EQ(TimeManager::serverTimeDelta(), 0);
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey("run"));
        EXPECT_EQ(Engine::DiContainer::Application(), nullptr);
        EXPECT_EQ(Engine::Resources::Root(), packaged);

        Engine::Camera& camera = runtime.CreateObject("Camera").AddComponent<Engine::Camera>();
        Engine::SceneObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<Engine::CanvasScaler>();
        canvas.AddComponent<Engine::Canvas>();
        Engine::SceneObject& column = canvas.CreateChild("Column");
        column.AddComponent<Engine::VerticalLayoutGroup>();
        auto& text = column.CreateChild("Text").AddComponent<TextLocalizable>();
        text.SetLocalizableKey("word");
        TextLocalizable::SetActiveFont("Fonts/DejaVuSans-Bold.ttf");
        TextLocalizable::SetActiveLanguage("fr");
        TextLocalizable::SetLanguageManager(std::make_shared<OneWordTable>());
        auto clock = std::make_shared<FakeDeviceClock>();
        TimeManager::UseDeviceClock(runtime, clock);
        Engine::PlayerPrefs::SetInt("run", run);
        Engine::DiContainer::SetApplication(container.get());
        auto vibrator = std::make_unique<FakeVibrator>();
        // Noted before ownership moves away, to check later that this very object is the one in
        // use.
        const FakeVibrator* handedIn = vibrator.get();
        ImpulseVibrations::AndroidVibrator::UseServices(runtime, std::move(vibrator));
        Engine::Resources::SetRoot(runtime, assets.path());
        // Time moves first and then one frame runs, so the checks below see the screen after an
        // update.
        runtime.simulatedClock()->Advance(0.05);
        runtime.Tick();

        EXPECT_EQ(Engine::Camera::main(), &camera);
        EXPECT_EQ(Engine::Canvas::Enabled().size(), 1u);
        EXPECT_EQ(text.font(), "Fonts/DejaVuSans-Bold.ttf");
        // The table gives "mot", and the component shows it in capitals.
        EXPECT_EQ(text.text(), "MOT");
        // Time now comes from the fake clock; the next run has to be back on the system clock.
        EXPECT_EQ(TimeManager::UnixUtcNow(), clock->utc.load());
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("run", -1), run);
        EXPECT_EQ(Engine::DiContainer::Application(), container.get());
        EXPECT_EQ(&ImpulseVibrations::AndroidVibrator::Services(), handedIn);
        EXPECT_EQ(Engine::Resources::Root(), assets.path());
    }
}

TEST(RuntimeServicesDeathTest, AServiceAskedForAfterItsRuntimeIsAClearError)
{
    {
        Runtime runtime;
        // Makes the service once while a runtime exists, so a pointer left over from it would show
        // in the checks below.
        FirstService::Instance();
    }
    // Each death check runs its statement in a child process and matches the message as a pattern,
    // hence the escaped parentheses.
    EXPECT_DEATH(FirstService::Instance(), "Singleton FirstService::Instance\\(\\) with no engine runtime");
    EXPECT_DEATH(ScriptableSingleton<Tuning>::Instance(), "Settings record Tuning used with no engine runtime");
    // Unlike the two calls above, this lookup answers null instead of ending the process.
    EXPECT_EQ(static_cast<RunLoader*>(RunLoader::Instance), nullptr) << "no runtime, no surviving copy";
}

} // namespace
} // namespace CoreTest
