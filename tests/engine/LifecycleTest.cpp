/*
 * Drives a real Runtime through simulated frames and checks which lifecycle hooks run, in what
 * order and when. Test components append a line to one shared log from their hooks; a test changes
 * the scene, calls Frame() to advance the clock and tick, and compares what TakeLog() hands back.
 * Taking the log also empties it, so each comparison covers just the steps since the last one.
 * Outside a frame, changes mostly take effect inside the call itself, while destroys and scene
 * loads asked for during a frame wait for its end. The later tests use the same fixture for time,
 * templates, application events, scene loads and hierarchy queries.
 */
#include "engine/ComponentOf.h"
#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/templates/TemplateLibrary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by the component classes below because hooks have no other way back to the test. It
// outlives each fixture, so SetUp() must clear it.
std::vector<std::string> g_log;

// Records every lifecycle call as "<tag>.<Hook>"; hooks can run an action.
class Probe : public ComponentOf<Probe> {
public:
    explicit Probe(std::string tag = "probe") : tag(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        Note("Update");
        // Runs after the note, so whatever the action causes is logged behind this component's own
        // "Update".
        if (onUpdate)
            onUpdate();
    }
    void FixedUpdate() override
    {
        if (logFixed)
            Note("FixedUpdate");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    std::string tag;
    bool logFixed = false; // fixed steps depend on frame lengths; most tests leave them out
    std::function<void()> onUpdate;

private:
    void Note(const char* hook) { g_log.push_back(tag + "." + hook); }
};

// Only reacts to enabling; has no per-frame hooks.
class Passive : public ComponentOf<Passive> {
public:
    void OnEnable() override { g_log.push_back("passive.OnEnable"); }
};

// Holds references that instantiation must remap.
class Linker : public ComponentOf<Linker> {
public:
    // Marks both pointers for rewriting by Instantiate: one that points into the template is
    // redirected to its counterpart in the copy, any other is kept as it is.
    static void Register(ComponentRegistry& registry)
    {
        registry.Add<Linker>("Linker").Remapped(&Linker::object).Remapped(&Linker::probe);
    }

    SceneObject* object = nullptr;
    Probe* probe = nullptr;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // The clock must move before the tick, since the tick measures its frame from it. The default
    // of 1/60 s (about 0.0167) is shorter than the 0.02 s fixed step, so a first frame of that
    // length runs no FixedUpdate.
    void Frame(double seconds = 1.0 / 60.0)
    {
        runtime.simulatedClock()->Advance(seconds);
        runtime.Tick();
    }
    std::vector<std::string> TakeLog() { return std::exchange(g_log, {}); }

    // A new one for each test. Being a member, it is destroyed after the test body, so hooks that
    // run then can still write to g_log.
    Runtime runtime;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderThroughAFrame)
{
    SceneObject& object = runtime.CreateObject("A");
    // Awake and OnEnable run inside AddComponent, before logFixed is set; Start is left to the
    // next frame.
    object.AddComponent<Probe>("a").logFixed = true;
    EXPECT_EQ(TakeLog(), (Log{"a.Awake", "a.OnEnable"}));

    // Just over one 0.02 s step, so exactly one FixedUpdate is due, and it comes between Start and
    // Update.
    Frame(0.021);
    EXPECT_EQ(TakeLog(), (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    runtime.Destroy(object);
    EXPECT_EQ(TakeLog(), (Log{"a.OnDisable", "a.OnDestroy"})); // outside a frame: at once
    EXPECT_TRUE(runtime.roots().empty());
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndToggleEnable)
{
    auto detached = std::make_unique<SceneObject>("A");
    // Deactivated before the component is added and before the runtime takes ownership, so neither
    // AddComponent nor AddRoot has a reason to wake it.
    detached->SetActive(false);
    detached->AddComponent<Probe>("a");
    SceneObject& object = runtime.AddRoot(std::move(detached));
    EXPECT_TRUE(TakeLog().empty());

    object.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"a.Awake", "a.OnEnable"}));
    // Awake belongs to the first activation alone; later toggles give just the OnDisable and
    // OnEnable pair.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"a.OnDisable", "a.OnEnable"}));

    // A disabled component does not update and starts only once enabled.
    object.GetComponent<Probe>()->SetEnabled(false);
    // No frame has run before this one, so Start is still owed. It is not spent on the disabled
    // component and shows up after the next OnEnable.
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.OnDisable"}));
    object.GetComponent<Probe>()->SetEnabled(true);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentActivationReachesOnlyActiveChildren)
{
    SceneObject& parent = runtime.CreateObject("P");
    SceneObject& shown = parent.CreateChild("Shown");
    SceneObject& hidden = parent.CreateChild("Hidden");
    // Hidden before it gets its probe, so that probe has not woken by the time the parent is
    // toggled. Its Awake comes only when it is itself activated at the end.
    hidden.SetActive(false);
    shown.AddComponent<Probe>("shown");
    hidden.AddComponent<Probe>("hidden");
    TakeLog();

    parent.SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"shown.OnDisable"}));
    // activeInHierarchy also depends on the parents, activeSelf is the object's own switch.
    // Keeping them apart is what lets the parent's return bring back "shown" and leave "hidden"
    // off.
    EXPECT_FALSE(shown.activeInHierarchy());
    EXPECT_TRUE(shown.activeSelf());
    parent.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"shown.OnEnable"}));
    hidden.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(LifecycleTest, ChangesDuringUpdateAreSafe)
{
    SceneObject& a = runtime.CreateObject("A");
    SceneObject& b = runtime.CreateObject("B");
    SceneObject& c = runtime.CreateObject("C");
    Probe& pa = a.AddComponent<Probe>("a");
    b.AddComponent<Probe>("b");
    c.AddComponent<Probe>("c");
    // Uses up the three Start calls, so the next log holds nothing but the effects of a's action.
    Frame();
    TakeLog();

    // a disables b, destroys c (deferred: c still updates this frame) and adds d.
    pa.onUpdate = [&] {
        b.SetActive(false);
        runtime.Destroy(c);
        runtime.CreateObject("D").AddComponent<Probe>("d");
        pa.onUpdate = nullptr;
    };
    Frame();
    // b is disabled at once and loses its update in this same frame. d wakes at once but gets no
    // Start, Update or LateUpdate until the next frame. c runs the frame to its end and is
    // destroyed after the last LateUpdate.
    EXPECT_EQ(TakeLog(), (Log{"a.Update", "b.OnDisable", "d.Awake", "d.OnEnable", "c.Update",
                              "a.LateUpdate", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"d.Start", "a.Update", "d.Update", "a.LateUpdate", "d.LateUpdate"}));
    // a, b and d: b is inactive but still a root, c is gone.
    EXPECT_EQ(runtime.roots().size(), 3u);
}

TEST_F(LifecycleTest, DestroyingAParentAlsoDropsQueuedChildDestroys)
{
    SceneObject& parent = runtime.CreateObject("P");
    SceneObject& child = parent.CreateChild("C");
    child.AddComponent<Probe>("child");
    Probe& driver = runtime.CreateObject("Driver").AddComponent<Probe>("driver");
    Frame();
    // The child is queued first and then its parent, whose destruction takes the child along.
    // Handling both entries on their own would destroy the child twice.
    driver.onUpdate = [&] {
        runtime.Destroy(child);
        runtime.Destroy(parent);
        driver.onUpdate = nullptr;
    };
    TakeLog();
    Frame();
    const Log log = TakeLog();
    // Counts one hook instead of comparing the whole log, so the test does not fix the order of
    // the others.
    EXPECT_EQ(std::count(log.begin(), log.end(), "child.OnDestroy"), 1);
    EXPECT_EQ(runtime.roots().size(), 1u);
}

// Destroys itself as soon as it wakes, as a duplicate service does.
class SelfDestroying : public ComponentOf<SelfDestroying> {
public:
    void Awake() override
    {
        g_log.push_back("self.Awake");
        // Destroy has to return with this component still alive, because the rest of the method
        // runs on it.
        Runtime::Current().Destroy(gameObject());
        g_log.push_back("self.AfterDestroy"); // still alive here
    }
    void OnDestroy() override { g_log.push_back("self.OnDestroy"); }
};

TEST_F(LifecycleTest, DestroyFromAwakeOutsideAFrameWaitsForTheCallbackToReturn)
{
    SceneObject& object = runtime.CreateObject("Duplicate");
    // The component is already destroyed when AddComponent returns, so its result must not be
    // used, and neither must `object`.
    object.AddComponent<SelfDestroying>();
    EXPECT_EQ(TakeLog(), (Log{"self.Awake", "self.AfterDestroy", "self.OnDestroy"}));
    EXPECT_TRUE(runtime.roots().empty());
}

TEST_F(LifecycleTest, DestroyFromAwakeDuringActivationOfAHierarchy)
{
    auto tree = std::make_unique<SceneObject>("Parent");
    tree->SetActive(false);
    tree->AddComponent<Probe>("parent");
    SceneObject& child = tree->CreateChild("Child");
    child.AddComponent<SelfDestroying>();
    child.AddComponent<Probe>("child");
    SceneObject& parent = runtime.AddRoot(std::move(tree));
    TakeLog();
    parent.SetActive(true);
    // The activation pass finishes first: the child's probe still wakes and is enabled although
    // its object is already marked. Then the object is torn down, with OnDisable before any
    // OnDestroy and the OnDestroy calls in the order the components were added.
    EXPECT_EQ(TakeLog(), (Log{"parent.Awake", "parent.OnEnable", "self.Awake", "self.AfterDestroy", "child.Awake",
                              "child.OnEnable", "child.OnDisable", "self.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(LifecycleTest, PassiveComponentsCostNoFrameCalls)
{
    SceneObject& object = runtime.CreateObject("A");
    object.AddComponent<Passive>();
    // The mask covers per-frame hooks alone, so overriding OnEnable leaves it at 0. The Probe
    // below needs no object, as its mask follows from which hooks its type overrides.
    EXPECT_EQ(object.components().front()->Callbacks(), 0u);
    EXPECT_EQ(Probe().Callbacks(), Component::kUpdate | Component::kFixedUpdate | Component::kLateUpdate);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator)
{
    runtime.CreateObject("A").AddComponent<Probe>("a").logFixed = true;
    Frame(0.0); // Start
    // Returns how many fixed steps one frame of this length ran. Time left over from earlier calls
    // counts too, so the checks below depend on their order.
    auto fixedSteps = [&](double seconds) {
        TakeLog();
        Frame(seconds);
        const Log log = TakeLog();
        return std::count(log.begin(), log.end(), "a.FixedUpdate");
    };
    EXPECT_EQ(fixedSteps(0.01), 0);
    EXPECT_EQ(fixedSteps(0.01), 1);   // 0.02 accumulated
    EXPECT_EQ(fixedSteps(0.05), 2);   // 0.05: two steps, 0.01 left over
    EXPECT_EQ(fixedSteps(0.01), 1);
    EXPECT_EQ(fixedSteps(10.0), 16);  // a stall is clipped to 1/3 s
    // 0 + 1 + 2 + 1 + 16 = 20 steps of 0.02 s, so 0.4 s; the time cut from the stall is not made
    // up.
    EXPECT_NEAR(runtime.time().fixedTime, 0.02 * 20, 1e-6);
}

TEST_F(LifecycleTest, TimeAdvancesWithTheSimulatedClock)
{
    // 0.25 and 0.125 are exact in binary, so their sum of 0.375 carries no rounding error.
    Frame(0.25);
    Frame(0.125);
    EXPECT_EQ(runtime.time().frameCount, 2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::time(), 0.375f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.375f);
    Time::SetTimeScale(0.5f);
    // At half speed a 0.2 s frame counts as 0.1 s of scaled time, while the unscaled delta stays
    // 0.2 s.
    Frame(0.2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
}

TEST_F(LifecycleTest, InstantiateDeepCopiesAndRemapsInnerReferences)
{
    auto prefab = std::make_unique<SceneObject>("Cell");
    prefab->rectTransform().SetSizeDelta({80, 90});
    SceneObject& label = prefab->CreateChild("Label");
    Probe& probe = label.AddComponent<Probe>("label");
    // Not part of the prefab's tree, so it stands for a reference that the copy must share with
    // the template.
    SceneObject outside("Outside");
    Linker& linker = prefab->AddComponent<Linker>();
    linker.object = &outside;
    linker.probe = &probe;
    EXPECT_TRUE(TakeLog().empty()); // templates never wake

    SceneObject& parent = runtime.CreateObject("Board");
    TemplateLibrary& templates = TemplateLibrary::Of(runtime);
    // Must come before Instantiate, which needs to know the fields to remap. Probe is not
    // registered and is copied all the same.
    Linker::Register(templates.registry());
    SceneObject& copy = templates.Instantiate(*prefab, &parent);
    EXPECT_EQ(TakeLog(), (Log{"label.Awake", "label.OnEnable"}));
    EXPECT_EQ(copy.name(), "Cell");
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.rectTransform().sizeDelta(), Vector2(80, 90));
    const Linker* copied = copy.GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->object, &outside);                       // outside the template: kept
    EXPECT_EQ(copied->probe, copy.Find("Label")->GetComponent<Probe>()); // inside: the copy's
    EXPECT_NE(copied->probe, &probe);

    // The typed form returns the matching component of the copy.
    Probe& again = templates.Instantiate(probe, &parent);
    // The probe sits on "Label", so passing it copies that object, not the whole cell, and puts
    // the copy directly under the board.
    EXPECT_EQ(again.gameObject().parent(), &parent);
    EXPECT_NE(&again, &probe);
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveComponents)
{
    runtime.CreateObject("A").AddComponent<Probe>("a");
    SceneObject& off = runtime.CreateObject("B");
    off.AddComponent<Probe>("b");
    off.SetActive(false);
    TakeLog();
    runtime.application().SetPause(true);
    runtime.application().SetPause(true); // repeated: ignored
    runtime.application().SetPause(false);
    // b is on an inactive object and hears nothing; a hears one call for each real change of
    // state.
    EXPECT_EQ(TakeLog(), (Log{"a.Pause", "a.Resume"}));
}

TEST_F(LifecycleTest, SceneLoadsKeepOnlySurvivors)
{
    int built = 0;
    runtime.scenes().RegisterScene(0, "Splash", [&](Runtime& r) { r.CreateObject("SplashRoot"); ++built; });
    runtime.scenes().RegisterScene(1, "Main", [&](Runtime& r) { r.CreateObject("MainRoot"); ++built; });
    // Outside a frame the scene is built within the call, so "SplashRoot" exists before the
    // objects below.
    ASSERT_TRUE(runtime.scenes().LoadScene(0));
    SceneObject& keeper = runtime.CreateObject("Manager");
    SceneObject& holder = runtime.CreateObject("Holder");
    SceneObject& nested = holder.CreateChild("Nested");
    runtime.DontDestroyOnLoad(keeper);
    runtime.DontDestroyOnLoad(nested); // moved to the top first

    // During a frame the load waits for the frame's end.
    Probe& driver = runtime.CreateObject("Driver").AddComponent<Probe>("driver");
    driver.onUpdate = [&] { runtime.scenes().LoadScene(1); driver.onUpdate = nullptr; };
    // Ticks without advancing the clock: Update still runs, and the load it asks for is carried
    // out before Tick returns. `driver` and `holder` are destroyed by it and must not be used
    // afterwards.
    runtime.Tick();
    EXPECT_EQ(runtime.scenes().activeSceneName(), "Main");
    EXPECT_EQ(built, 2);
    std::vector<std::string> names;
    for (const auto& root : runtime.roots())
        names.push_back(root->name());
    // Survivors keep their order and stand before what the new scene builds. "Nested" lives on
    // while its former parent "Holder" goes with the old scene.
    EXPECT_EQ(names, (std::vector<std::string>{"Manager", "Nested", "MainRoot"}));
    EXPECT_FALSE(runtime.scenes().LoadScene(7));
}

TEST_F(LifecycleTest, HierarchyQueries)
{
    SceneObject& root = runtime.CreateObject("Canvas");
    SceneObject& board = root.CreateChild("Board");
    SceneObject& row = board.CreateChild("Row 2");
    row.CreateChild("Cell 7").AddComponent<Passive>();
    EXPECT_EQ(runtime.Find("Canvas/Board/Row 2/Cell 7")->Path(), "Canvas/Board/Row 2/Cell 7");
    EXPECT_EQ(runtime.Find("Canvas/Nope"), nullptr);
    EXPECT_NE(runtime.FindObjectOfType<Passive>(), nullptr);
    EXPECT_TRUE(row.IsChildOf(root));

    // Index 0 puts it ahead of "Row 2". As last sibling it then moves to index 1, where GetChild
    // finds it.
    SceneObject& first = board.CreateChild("First", 0);
    EXPECT_EQ(first.GetSiblingIndex(), 0);
    first.SetAsLastSibling();
    EXPECT_EQ(board.GetChild(1), &first);
    row.SetParent(&root);
    EXPECT_EQ(row.parent(), &root);
    row.SetParent(&row); // refused: it would contain itself
    EXPECT_EQ(row.parent(), &root);
}

} // namespace
